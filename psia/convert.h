#ifndef PSIA_CONVERT_H
#define PSIA_CONVERT_H

// Between the XML bindings and the records. Reading checks the required children first and throws Error
// "Pointer \"input->...\" is null" (after logging it) when one is missing; children that no record member
// names are ignored. Writing sets the document's "version" to "1.0" and writes values only, no capability
// attributes; the new elements are allocated in the context and belong to it.

#include "psia/types.h"

#include <vector>

struct soap;
struct _psia__DeviceInfo;
struct _psia__VideoInputChannel;
struct _psia__VideoInputChannelList;
struct _psia__AudioChannel;
struct _psia__AudioChannelList;
struct _psia__PTZChannel;
struct _psia__PTZChannelList;
struct _psia__PTZPreset;
struct _psia__PTZPresetList;
struct _psia__PTZData;
struct _psia__StreamingChannel;
struct _psia__StreamingChannelList;

namespace PSIA {

void convert(Device_Info& output, const _psia__DeviceInfo* input);
void convert(Video_Input_Channel& output, const _psia__VideoInputChannel* input);
void convert(Audio_Channel& output, const _psia__AudioChannel* input);
void convert(PTZ_Channel& output, const _psia__PTZChannel* input);
void convert(PTZ_Preset& output, const _psia__PTZPreset* input);
void convert(Streaming_Channel& output, const _psia__StreamingChannel* input);

// The lists append one record per item, in document order, without clearing the vector first.
void convert(std::vector<Video_Input_Channel>& output, const _psia__VideoInputChannelList* input);
void convert(std::vector<Audio_Channel>& output, const _psia__AudioChannelList* input);
void convert(std::vector<PTZ_Channel>& output, const _psia__PTZChannelList* input);
void convert(std::vector<PTZ_Preset>& output, const _psia__PTZPresetList* input);
void convert(std::vector<Streaming_Channel>& output, const _psia__StreamingChannelList* input);

void convert(soap* context, _psia__VideoInputChannel* output, const Video_Input_Channel& input);
void convert(soap* context, _psia__PTZPreset* output, const PTZ_Preset& input);
void convert(soap* context, _psia__PTZData* output, const PTZ_Data& input);
// An audio part without a codec (0) is written as "PCM", the codec that an unknown encoding maps to.
void convert(soap* context, _psia__StreamingChannel* output, const Streaming_Channel& input);

} // namespace PSIA

#endif
