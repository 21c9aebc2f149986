/*
 * Converts PSIA streaming channel documents between the gSOAP binding structures and
 * Streaming_Channel records, in both directions. Reading checks the required children with
 * require, which throws Error on a null one. It then passes the transport, video and audio parts
 * to convert_transport, convert_video and convert_audio, and a channel list is read item by item
 * onto the end of a vector. Writing builds each part with new_transport, new_video and new_audio,
 * allocating every element in the soap context. Audio codecs are the only values not carried as
 * capability elements: the binding's enumeration counts from 0 and Audio_Codec runs one higher.
 */
#include "psia/convert_support.h"

namespace PSIA {

namespace {

using Transport = Streaming_Channel::Transport;
using Video = Streaming_Channel::Video;
using Audio = Streaming_Channel::Audio;

// convert_cap reads each element's text and capability attributes. Its optional overload skips a
// null element, while the plain Cap overload throws through require.
void convert_transport(Transport& output, const _psia__StreamingChannel_Transport& input)
{
    convert_cap(output.rtsp_port_no, input.rtspPortNo);
    convert_cap(output.max_packet_size, input.maxPacketSize);
    convert_cap(output.audio_packet_length, input.audioPacketLength);
    convert_cap(output.audio_inbound_packet_length, input.audioInboundPacketLength);
    convert_cap(output.audio_inbound_port_no, input.audioInboundPortNo);
    convert_cap(output.video_source_port_no, input.videoSourcePortNo);
    convert_cap(output.audio_source_port_no, input.audioSourcePortNo);
    // The list is required by the schema; a camera that leaves it out has no control protocols.
    if (input.ControlProtocolList) {
        for (const auto* protocol : input.ControlProtocolList->ControlProtocol) {
            // The runtime makes no null items; the check only keeps a null one from being followed.
            require(protocol, "input->Transport.ControlProtocolList->ControlProtocol");
            output.control_protocols.emplace_back();
            convert_cap(output.control_protocols.back().streaming_transport, protocol->streamingTransport);
        }
    }
    if (input.Unicast) {
        // Unicast's enabled is required by the binding, so a null one throws before output.unicast
        // is emplaced, leaving that member as it was.
        require(input.Unicast->enabled, "input->Transport.Unicast->enabled");
        Transport::Unicast& unicast = output.unicast.emplace();
        convert_cap(unicast.enabled, input.Unicast->enabled);
        convert_cap(unicast.interface_id, input.Unicast->interfaceID);
        convert_cap(unicast.rtp_transport_type, input.Unicast->rtpTransportType);
    }
}

void convert_video(Video& output, const _psia__StreamingChannel_Video& input)
{
    convert_cap(output.enabled, input.enabled);
    convert_cap(output.video_input_channel_id, input.videoInputChannelID);
    convert_cap(output.video_codec_type, input.videoCodecType);
    convert_cap(output.video_scan_type, input.videoScanType);
    convert_cap(output.video_resolution_width, input.videoResolutionWidth);
    convert_cap(output.video_resolution_height, input.videoResolutionHeight);
    convert_cap(output.video_position_x, input.videoPositionX);
    convert_cap(output.video_position_y, input.videoPositionY);
    convert_cap(output.video_quality_control_type, input.videoQualityControlType);
    convert_cap(output.constant_bit_rate, input.constantBitRate);
    convert_cap(output.fixed_quality, input.fixedQuality);
    convert_cap(output.vbr_upper_cap, input.vbrUpperCap);
    convert_cap(output.vbr_lower_cap, input.vbrLowerCap);
    convert_cap(output.max_frame_rate, input.maxFrameRate);
    convert_cap(output.key_frame_interval, input.keyFrameInterval);
    convert_cap(output.mirror_enabled, input.mirrorEnabled);
}

void convert_audio(Audio& output, const _psia__StreamingChannel_Audio& input)
{
    convert_cap(output.enabled, input.enabled);
    convert_cap(output.audio_input_channel_id, input.audioInputChannelID);
    // The binding numbers codecs from 0 in schema order, and the one is added to reach
    // Audio_Codec: the binding's G.711alaw, 0, becomes the value 1. convert has already checked
    // that this pointer is non-null.
    output.audio_compression_type = static_cast<Audio_Codec>(*input.audioCompressionType + 1);
    // The inbound codec is optional; when the document lacks it, the member keeps whatever it
    // held.
    if (input.audioInboundCompressionType) {
        output.audio_inbound_compression_type =
            static_cast<Audio_Codec>(*input.audioInboundCompressionType + 1);
    }
    convert_cap(output.audio_bit_rate, input.audioBitRate);
    convert_cap(output.audio_sampling_rate, input.audioSamplingRate);
    convert_cap(output.audio_resolution, input.audioResolution);
}

// The binding's enumeration of a codec; a codec without a text of its own goes as PCM.
psia__AudioCodec* new_codec(soap* context, Audio_Codec codec)
{
    psia__AudioCodec* element = PSIA_NEW(context, psia__AudioCodec);
    // Values outside G711alaw..ADPCM have no binding enumerator. Subtracting one undoes the
    // reading offset: ADPCM becomes the binding's 10, its last enumerator.
    const bool known = codec >= G711alaw && codec <= ADPCM;
    *element = static_cast<psia__AudioCodec>((known ? codec : PCM) - 1);
    return element;
}

_psia__StreamingChannel_Transport* new_transport(soap* context, const Transport& input)
{
    auto* output = PSIA_NEW(context, _psia__StreamingChannel_Transport);
    output->rtspPortNo = new_cap(context, input.rtsp_port_no);
    output->maxPacketSize = new_cap(context, input.max_packet_size);
    output->audioPacketLength = new_cap(context, input.audio_packet_length);
    output->audioInboundPacketLength = new_cap(context, input.audio_inbound_packet_length);
    output->audioInboundPortNo = new_cap(context, input.audio_inbound_port_no);
    output->videoSourcePortNo = new_cap(context, input.video_source_port_no);
    output->audioSourcePortNo = new_cap(context, input.audio_source_port_no);
    // The binding requires ControlProtocolList, so it is created even with no protocols and
    // written as an empty list.
    output->ControlProtocolList = PSIA_NEW(context, _psia__StreamingChannel_Transport_ControlProtocolList);
    for (const Transport::Control_Protocol& protocol : input.control_protocols) {
        auto* item = PSIA_NEW(context, _psia__StreamingChannel_Transport_ControlProtocolList_ControlProtocol);
        item->streamingTransport = new_cap(context, protocol.streaming_transport);
        output->ControlProtocolList->ControlProtocol.push_back(item);
    }
    // Without unicast settings the pointer stays null from PSIA_NEW's defaults, and no Unicast
    // element is written.
    if (input.unicast) {
        output->Unicast = PSIA_NEW(context, _psia__StreamingChannel_Transport_Unicast);
        output->Unicast->enabled = new_cap(context, input.unicast->enabled);
        output->Unicast->interfaceID = new_cap(context, input.unicast->interface_id);
        output->Unicast->rtpTransportType = new_cap(context, input.unicast->rtp_transport_type);
    }
    return output;
}

_psia__StreamingChannel_Video* new_video(soap* context, const Video& input)
{
    auto* output = PSIA_NEW(context, _psia__StreamingChannel_Video);
    output->enabled = new_cap(context, input.enabled);
    output->videoInputChannelID = new_cap(context, input.video_input_channel_id);
    output->videoCodecType = new_cap(context, input.video_codec_type);
    output->videoScanType = new_cap(context, input.video_scan_type);
    output->videoResolutionWidth = new_cap(context, input.video_resolution_width);
    output->videoResolutionHeight = new_cap(context, input.video_resolution_height);
    output->videoPositionX = new_cap(context, input.video_position_x);
    output->videoPositionY = new_cap(context, input.video_position_y);
    output->videoQualityControlType = new_cap(context, input.video_quality_control_type);
    output->constantBitRate = new_cap(context, input.constant_bit_rate);
    output->fixedQuality = new_cap(context, input.fixed_quality);
    output->vbrUpperCap = new_cap(context, input.vbr_upper_cap);
    output->vbrLowerCap = new_cap(context, input.vbr_lower_cap);
    output->maxFrameRate = new_cap(context, input.max_frame_rate);
    output->keyFrameInterval = new_cap(context, input.key_frame_interval);
    output->mirrorEnabled = new_cap(context, input.mirror_enabled);
    return output;
}

_psia__StreamingChannel_Audio* new_audio(soap* context, const Audio& input)
{
    auto* output = PSIA_NEW(context, _psia__StreamingChannel_Audio);
    output->enabled = new_cap(context, input.enabled);
    output->audioInputChannelID = new_cap(context, input.audio_input_channel_id);
    output->audioCompressionType = new_codec(context, input.audio_compression_type);
    // As with Unicast, an absent inbound codec leaves the pointer null, so the element is omitted.
    if (input.audio_inbound_compression_type) {
        output->audioInboundCompressionType = new_codec(context, *input.audio_inbound_compression_type);
    }
    output->audioBitRate = new_cap(context, input.audio_bit_rate);
    output->audioSamplingRate = new_cap(context, input.audio_sampling_rate);
    output->audioResolution = new_cap(context, input.audio_resolution);
    return output;
}

} // namespace

void convert(Streaming_Channel& output, const _psia__StreamingChannel* input)
{
    // A failure in these first checks leaves output untouched. A failure in the video or audio
    // checks comes after id, name, enabled and transport have already been written.
    require(input, "input");
    require(input->id, "input->id");
    require(input->channelName, "input->channelName");
    require(input->enabled, "input->enabled");
    // Not among the checks of a channel, but the transport's members are read from it.
    require(input->Transport, "input->Transport");
    convert_cap(output.id, input->id);
    convert_cap(output.channel_name, input->channelName);
    convert_cap(output.enabled, input->enabled);
    convert_transport(output.transport, *input->Transport);
    if (const auto* video = input->Video) {
        require(video->enabled, "input->Video->enabled");
        require(video->videoInputChannelID, "input->Video->videoInputChannelID");
        require(video->videoResolutionWidth, "input->Video->videoResolutionWidth");
        require(video->videoResolutionHeight, "input->Video->videoResolutionHeight");
        require(video->maxFrameRate, "input->Video->maxFrameRate");
        // emplace replaces any earlier video part with a default one before it is filled.
        convert_video(output.video.emplace(), *video);
    }
    if (const auto* audio = input->Audio) {
        require(audio->enabled, "input->Audio->enabled");
        require(audio->audioInputChannelID, "input->Audio->audioInputChannelID");
        // Not among the checks of the audio part, but its codec is read from it.
        require(audio->audioCompressionType, "input->Audio->audioCompressionType");
        // Moved in rather than emplaced: clang takes the part's default member initializer as making it not
        // default-constructible where std::optional asks (inside Streaming_Channel, not yet complete).
        convert_audio(output.audio.emplace(Streaming_Channel::Audio{}), *audio);
    }
}

void convert(std::vector<Streaming_Channel>& output, const _psia__StreamingChannelList* input)
{
    require(input, "input");
    // Each item is appended after whatever output already holds. A null item throws in the
    // single-channel convert, leaving the records converted so far, plus the new default one, in
    // output.
    convert_items(output, input->StreamingChannel);
}

void convert(soap* context, _psia__StreamingChannel* output, const Streaming_Channel& input)
{
    // output must already be at its defaults, as write_document sets it, so that members not
    // assigned here stay null.
    require(output, "output");
    // Every written channel carries the version attribute "1.0".
    output->version = new_version(context);
    output->id = new_cap(context, input.id);
    output->channelName = new_cap(context, input.channel_name);
    output->enabled = new_cap(context, input.enabled);
    // Transport is written unconditionally because the binding requires it. Video and audio are
    // written only when the record holds them.
    output->Transport = new_transport(context, input.transport);
    if (input.video) {
        output->Video = new_video(context, *input.video);
    }
    if (input.audio) {
        output->Audio = new_audio(context, *input.audio);
    }
}

} // namespace PSIA
