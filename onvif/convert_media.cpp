/*
 * Converts the media-service records between SOAP and library forms: source and encoder
 * configurations, profiles, stream URIs and the encoder option sets. The configurations share
 * their Name, UseCount and token through convert_entity. The JPEG, MPEG-4 and H.264 options share
 * their range members through two templates that serve both the base and the extension SOAP forms.
 * From SOAP, a missing required range throws. To SOAP, required nested members are always built in
 * the context, while optional ones are sent only when set.
 */
#include "onvif/convert_support.h"

namespace ONVIF {

namespace {

// Dereferences input without a check, so every caller runs RequireInput first. The members land in
// the ConfigurationEntity base of the derived record.
template <class Soap> void convert_entity(ConfigurationEntity& output, const Soap* input)
{
    output.Name = input->Name;
    output.UseCount = input->UseCount;
    output.token = input->token;
}

template <class Soap> void convert_entity(soap*, Soap* output, const ConfigurationEntity& input)
{
    output->Name = input.Name;
    output->UseCount = input.UseCount;
    output->token = input.token;
}

// The members that the JPEG options share with the MPEG-4 and H.264 ones, in their base or extension form.
template <class Options, class Soap> void convert_frame_options(Options& output, const Soap* input)
{
    // Both ranges go through the range overloads, which check for null, so an options element
    // without a frame rate or encoding interval range throws.
    ConvertList(output.ResolutionsAvailable, input->ResolutionsAvailable);
    Convert(output.FrameRateRange, input->FrameRateRange);
    Convert(output.EncodingIntervalRange, input->EncodingIntervalRange);
}

// Serves the MPEG-4 and H.264 options, which add a GOV length range to the members they share with
// JPEG. All three ranges are required.
template <class Options, class Soap> void convert_gov_options(Options& output, const Soap* input)
{
    ConvertList(output.ResolutionsAvailable, input->ResolutionsAvailable);
    Convert(output.GovLengthRange, input->GovLengthRange);
    Convert(output.FrameRateRange, input->FrameRateRange);
    Convert(output.EncodingIntervalRange, input->EncodingIntervalRange);
}

} // namespace

void Convert(VideoRateControl& output, const tt__VideoRateControl* input)
{
    RequireInput(input);
    output.FrameRateLimit = input->FrameRateLimit;
    output.EncodingInterval = input->EncodingInterval;
    output.BitrateLimit = input->BitrateLimit;
}

void Convert(Mpeg4Configuration& output, const tt__Mpeg4Configuration* input)
{
    RequireInput(input);
    output.GovLength = input->GovLength;
    // The cast keeps the profile's number, so SP 0 and ASP 1 must match the order of the SOAP
    // enumeration.
    output.Mpeg4Profile = static_cast<Mpeg4Profile>(input->Mpeg4Profile);
}

void Convert(H264Configuration& output, const tt__H264Configuration* input)
{
    RequireInput(input);
    output.GovLength = input->GovLength;
    output.H264Profile = static_cast<H264Profile>(input->H264Profile);
}

void Convert(IPAddress& output, const tt__IPAddress* input)
{
    RequireInput(input);
    // Type is copied but is not used to pick an address: each address member is converted whenever
    // the answer carries it.
    output.Type = static_cast<IPType>(input->Type);
    ConvertOptional(output.IPv4Address, input->IPv4Address);
    ConvertOptional(output.IPv6Address, input->IPv6Address);
}

void Convert(MulticastConfiguration& output, const tt__MulticastConfiguration* input)
{
    RequireInput(input);
    // The record holds Address by value, so it is tested here rather than passed to
    // ConvertOptional. Without an address, output.Address keeps what it held.
    if (input->Address) {
        Convert(output.Address, input->Address);
    }
    output.Port = input->Port;
    output.TTL = input->TTL;
    output.AutoStart = input->AutoStart;
}

void Convert(VideoSourceConfiguration& output, const tt__VideoSourceConfiguration* input)
{
    RequireInput(input);
    convert_entity(output, input);
    output.SourceToken = input->SourceToken;
    // Bounds is required. A missing one throws from the rectangle overload after the name, token
    // and source token are already filled.
    Convert(output.Bounds, input->Bounds);
}

void Convert(AudioSourceConfiguration& output, const tt__AudioSourceConfiguration* input)
{
    RequireInput(input);
    convert_entity(output, input);
    output.SourceToken = input->SourceToken;
}

void Convert(VideoEncoderConfiguration& output, const tt__VideoEncoderConfiguration* input)
{
    RequireInput(input);
    convert_entity(output, input);
    // The cast keeps the number, so JPEG 0, MPEG4 1 and H264 2 must match the order of the SOAP
    // enumeration.
    output.Encoding = static_cast<VideoEncoding>(input->Encoding);
    Convert(output.Resolution, input->Resolution);
    output.Quality = input->Quality;
    // Rate control and each codec part are converted whenever present, without any check against
    // Encoding.
    ConvertOptional(output.RateControl, input->RateControl);
    ConvertOptional(output.MPEG4, input->MPEG4);
    ConvertOptional(output.H264, input->H264);
    if (input->Multicast) {
        Convert(output.Multicast, input->Multicast);
    }
    output.SessionTimeout = input->SessionTimeout;
}

void Convert(AudioEncoderConfiguration& output, const tt__AudioEncoderConfiguration* input)
{
    RequireInput(input);
    convert_entity(output, input);
    output.Encoding = static_cast<AudioEncoding>(input->Encoding);
    output.Bitrate = input->Bitrate;
    output.SampleRate = input->SampleRate;
    if (input->Multicast) {
        Convert(output.Multicast, input->Multicast);
    }
    output.SessionTimeout = input->SessionTimeout;
}

void Convert(Profile& output, const tt__Profile* input)
{
    RequireInput(input);
    // Each configuration is optional and is converted only when the profile carries it. For
    // example, a profile without PTZ leaves PTZConfiguration empty.
    output.Name = input->Name;
    ConvertOptional(output.VideoSourceConfiguration, input->VideoSourceConfiguration);
    ConvertOptional(output.AudioSourceConfiguration, input->AudioSourceConfiguration);
    ConvertOptional(output.VideoEncoderConfiguration, input->VideoEncoderConfiguration);
    ConvertOptional(output.AudioEncoderConfiguration, input->AudioEncoderConfiguration);
    ConvertOptional(output.PTZConfiguration, input->PTZConfiguration);
    output.token = input->token;
    // fixed is optional as well, so when absent it stays empty rather than false.
    ConvertOptional(output.fixed, input->fixed);
}

void Convert(MediaUri& output, const tt__MediaUri* input)
{
    RequireInput(input);
    output.Uri = input->Uri;
    output.InvalidAfterConnect = input->InvalidAfterConnect;
    output.InvalidAfterReboot = input->InvalidAfterReboot;
    output.Timeout = input->Timeout;
}

void Convert(VideoSourceConfigurationOptions& output, const tt__VideoSourceConfigurationOptions* input)
{
    RequireInput(input);
    Convert(output.BoundsRange, input->BoundsRange);
    // The token list is assigned whole and replaces any tokens already in the record.
    output.VideoSourceTokensAvailable = input->VideoSourceTokensAvailable;
}

void Convert(AudioEncoderConfigurationOption& output, const tt__AudioEncoderConfigurationOption* input)
{
    RequireInput(input);
    output.Encoding = static_cast<AudioEncoding>(input->Encoding);
    // Each list is copied from its Items only when the answer has it; otherwise the record's list
    // is left as it was.
    if (input->BitrateList) {
        output.BitrateList = input->BitrateList->Items;
    }
    if (input->SampleRateList) {
        output.SampleRateList = input->SampleRateList->Items;
    }
}

void Convert(JpegOptions& output, const tt__JpegOptions* input)
{
    RequireInput(input);
    convert_frame_options(output, input);
}

void Convert(JpegOptions& output, const tt__JpegOptions2* input)
{
    RequireInput(input);
    convert_frame_options(output, input);
    ConvertOptional(output.BitrateRange, input->BitrateRange);
}

void Convert(Mpeg4Options& output, const tt__Mpeg4Options* input)
{
    RequireInput(input);
    convert_gov_options(output, input);
    // The cast list replaces the record's supported profiles, and each profile keeps its number.
    output.Mpeg4ProfilesSupported = CastList<Mpeg4Profile>(input->Mpeg4ProfilesSupported);
}

void Convert(Mpeg4Options& output, const tt__Mpeg4Options2* input)
{
    RequireInput(input);
    convert_gov_options(output, input);
    output.Mpeg4ProfilesSupported = CastList<Mpeg4Profile>(input->Mpeg4ProfilesSupported);
    // Only the extension form carries a bitrate range, and it is optional.
    ConvertOptional(output.BitrateRange, input->BitrateRange);
}

void Convert(H264Options& output, const tt__H264Options* input)
{
    RequireInput(input);
    convert_gov_options(output, input);
    output.H264ProfilesSupported = CastList<H264Profile>(input->H264ProfilesSupported);
}

void Convert(H264Options& output, const tt__H264Options2* input)
{
    RequireInput(input);
    convert_gov_options(output, input);
    output.H264ProfilesSupported = CastList<H264Profile>(input->H264ProfilesSupported);
    ConvertOptional(output.BitrateRange, input->BitrateRange);
}

void Convert(VideoEncoderConfigurationOptions& output, const tt__VideoEncoderConfigurationOptions* input)
{
    RequireInput(input);
    // QualityRange is required and is converted before the codec options, so a missing one throws
    // with no codec options filled.
    Convert(output.QualityRange, input->QualityRange);
    // Example: an extension that carries only H264 leaves JPEG and MPEG4 as they were, even if the
    // base form lists them.
    if (const tt__VideoEncoderOptionsExtension* extension = input->Extension) {
        ConvertOptional(output.JPEG, extension->JPEG);
        ConvertOptional(output.MPEG4, extension->MPEG4);
        ConvertOptional(output.H264, extension->H264);
    } else {
        ConvertOptional(output.JPEG, input->JPEG);
        ConvertOptional(output.MPEG4, input->MPEG4);
        ConvertOptional(output.H264, input->H264);
    }
}

void Convert(soap*, tt__VideoRateControl* output, const VideoRateControl& input)
{
    RequireOutput(output);
    output->FrameRateLimit = input.FrameRateLimit;
    output->EncodingInterval = input.EncodingInterval;
    output->BitrateLimit = input.BitrateLimit;
}

void Convert(soap*, tt__Mpeg4Configuration* output, const Mpeg4Configuration& input)
{
    RequireOutput(output);
    output->GovLength = input.GovLength;
    output->Mpeg4Profile = static_cast<tt__Mpeg4Profile>(input.Mpeg4Profile);
}

void Convert(soap*, tt__H264Configuration* output, const H264Configuration& input)
{
    RequireOutput(output);
    output->GovLength = input.GovLength;
    output->H264Profile = static_cast<tt__H264Profile>(input.H264Profile);
}

void Convert(soap* soap, tt__IPAddress* output, const IPAddress& input)
{
    RequireOutput(output);
    output->Type = static_cast<tt__IPType>(input.Type);
    ConvertOptional(soap, output->IPv4Address, input.IPv4Address);
    ConvertOptional(soap, output->IPv6Address, input.IPv6Address);
}

void Convert(soap* soap, tt__MulticastConfiguration* output, const MulticastConfiguration& input)
{
    RequireOutput(output);
    // The schema requires Address, so it is always built in the context, even when the record's
    // address was never filled.
    ConvertRequired(soap, output->Address, input.Address);
    output->Port = input.Port;
    output->TTL = input.TTL;
    output->AutoStart = input.AutoStart;
}

void Convert(soap* soap, tt__VideoSourceConfiguration* output, const VideoSourceConfiguration& input)
{
    RequireOutput(output);
    convert_entity(soap, output, input);
    output->SourceToken = input.SourceToken;
    // Bounds is always sent; the entity members are set first through convert_entity.
    ConvertRequired(soap, output->Bounds, input.Bounds);
}

void Convert(soap* soap, tt__VideoEncoderConfiguration* output, const VideoEncoderConfiguration& input)
{
    RequireOutput(output);
    convert_entity(soap, output, input);
    output->Encoding = static_cast<tt__VideoEncoding>(input.Encoding);
    // Resolution and Multicast are always built in the context; RateControl, MPEG4 and H264 are
    // built only when the record holds them.
    ConvertRequired(soap, output->Resolution, input.Resolution);
    output->Quality = input.Quality;
    ConvertOptional(soap, output->RateControl, input.RateControl);
    ConvertOptional(soap, output->MPEG4, input.MPEG4);
    ConvertOptional(soap, output->H264, input.H264);
    ConvertRequired(soap, output->Multicast, input.Multicast);
    output->SessionTimeout = input.SessionTimeout;
}

void Convert(soap* soap, tt__AudioEncoderConfiguration* output, const AudioEncoderConfiguration& input)
{
    RequireOutput(output);
    convert_entity(soap, output, input);
    output->Encoding = static_cast<tt__AudioEncoding>(input.Encoding);
    output->Bitrate = input.Bitrate;
    output->SampleRate = input.SampleRate;
    // Multicast is required on the wire, so it is sent even when the record's multicast settings
    // were never filled.
    ConvertRequired(soap, output->Multicast, input.Multicast);
    output->SessionTimeout = input.SessionTimeout;
}

} // namespace ONVIF
