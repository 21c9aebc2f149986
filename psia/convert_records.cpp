/*
 * Converts PSIA documents into records and records back into documents. Each reader checks the
 * input and every required child with require before copying anything, so a missing child throws
 * while the output is still untouched. Then convert_cap copies each child, required or optional,
 * into its record member. List readers check the list and hand its items to convert_items. Writers
 * check the output element, set its version with new_version and fill each child with new_cap,
 * allocating in the given context.
 */
#include "psia/convert_support.h"

namespace PSIA {

void convert(Device_Info& output, const _psia__DeviceInfo* input)
{
    // The input itself is checked first, since each later check reads one of its members.
    require(input, "input");
    require(input->deviceName, "input->deviceName");
    require(input->deviceID, "input->deviceID");
    require(input->model, "input->model");
    require(input->serialNumber, "input->serialNumber");
    require(input->macAddress, "input->macAddress");
    require(input->firmwareVersion, "input->firmwareVersion");
    convert_cap(output.device_name, input->deviceName);
    convert_cap(output.device_id, input->deviceID);
    // The children not checked above are optional and reach convert_cap unchecked, possibly null.
    convert_cap(output.device_description, input->deviceDescription);
    convert_cap(output.device_location, input->deviceLocation);
    convert_cap(output.system_contact, input->systemContact);
    convert_cap(output.model, input->model);
    convert_cap(output.serial_number, input->serialNumber);
    convert_cap(output.mac_address, input->macAddress);
    convert_cap(output.firmware_version, input->firmwareVersion);
    convert_cap(output.firmware_released_date, input->firmwareReleasedDate);
    convert_cap(output.logic_version, input->logicVersion);
    convert_cap(output.logic_released_date, input->logicReleasedDate);
    convert_cap(output.boot_version, input->bootVersion);
    convert_cap(output.boot_released_date, input->bootReleasedDate);
    convert_cap(output.rescue_version, input->rescueVersion);
    convert_cap(output.rescue_released_date, input->rescueReleasedDate);
    convert_cap(output.hardware_version, input->hardwareVersion);
    convert_cap(output.system_object_id, input->systemObjectID);
}

void convert(Video_Input_Channel& output, const _psia__VideoInputChannel* input)
{
    require(input, "input");
    // Only the id and the input port are required; the image levels and the gamma and WDR settings
    // are optional.
    require(input->id, "input->id");
    require(input->inputPort, "input->inputPort");
    convert_cap(output.id, input->id);
    convert_cap(output.input_port, input->inputPort);
    convert_cap(output.brightness_level, input->brightnessLevel);
    convert_cap(output.contrast_level, input->contrastLevel);
    convert_cap(output.sharpness_level, input->sharpnessLevel);
    convert_cap(output.saturation_level, input->saturationLevel);
    convert_cap(output.hue_level, input->hueLevel);
    convert_cap(output.gamma_correction_enabled, input->gammaCorrectionEnabled);
    convert_cap(output.gamma_correction_level, input->gammaCorrectionLevel);
    convert_cap(output.wdr_enabled, input->WDREnabled);
    convert_cap(output.wdr_level, input->WDRLevel);
}

void convert(Audio_Channel& output, const _psia__AudioChannel* input)
{
    require(input, "input");
    // The id and the enabled flag are required; the mode and the microphone and speaker settings
    // are optional.
    require(input->id, "input->id");
    require(input->enabled, "input->enabled");
    convert_cap(output.id, input->id);
    convert_cap(output.enabled, input->enabled);
    convert_cap(output.audio_mode, input->audioMode);
    convert_cap(output.microphone_enabled, input->microphoneEnabled);
    convert_cap(output.microphone_source, input->microphoneSource);
    convert_cap(output.microphone_volume, input->microphoneVolume);
    convert_cap(output.speaker_enabled, input->speakerEnabled);
    convert_cap(output.speaker_volume, input->speakerVolume);
}

void convert(PTZ_Channel& output, const _psia__PTZChannel* input)
{
    require(input, "input");
    // A PTZ channel needs its id, its enabled flag and its video input id; the speeds, the
    // protocol and the default preset are optional.
    require(input->id, "input->id");
    require(input->enabled, "input->enabled");
    require(input->videoInputID, "input->videoInputID");
    convert_cap(output.id, input->id);
    convert_cap(output.enabled, input->enabled);
    convert_cap(output.video_input_id, input->videoInputID);
    convert_cap(output.pan_max_speed, input->panMaxSpeed);
    convert_cap(output.tilt_max_speed, input->tiltMaxSpeed);
    convert_cap(output.auto_patrol_speed, input->autoPatrolSpeed);
    convert_cap(output.control_protocol, input->controlProtocol);
    convert_cap(output.default_preset_id, input->defaultPresetID);
}

void convert(PTZ_Preset& output, const _psia__PTZPreset* input)
{
    require(input, "input");
    // A preset needs both its id and its name.
    require(input->id, "input->id");
    require(input->presetName, "input->presetName");
    convert_cap(output.id, input->id);
    convert_cap(output.preset_name, input->presetName);
}

void convert(std::vector<Video_Input_Channel>& output, const _psia__VideoInputChannelList* input)
{
    require(input, "input");
    // The items are passed as they stand; convert_items turns each into one record, so an empty
    // list appends nothing.
    convert_items(output, input->VideoInputChannel);
}

void convert(std::vector<Audio_Channel>& output, const _psia__AudioChannelList* input)
{
    require(input, "input");
    convert_items(output, input->AudioChannel);
}

void convert(std::vector<PTZ_Channel>& output, const _psia__PTZChannelList* input)
{
    require(input, "input");
    convert_items(output, input->PTZChannel);
}

void convert(std::vector<PTZ_Preset>& output, const _psia__PTZPresetList* input)
{
    require(input, "input");
    convert_items(output, input->PTZPreset);
}

void convert(soap* context, _psia__VideoInputChannel* output, const Video_Input_Channel& input)
{
    // Only the output is checked, since the record is a reference; each of its members is then
    // passed to new_cap.
    require(output, "output");
    output->version = new_version(context);
    output->id = new_cap(context, input.id);
    output->inputPort = new_cap(context, input.input_port);
    output->brightnessLevel = new_cap(context, input.brightness_level);
    output->contrastLevel = new_cap(context, input.contrast_level);
    output->sharpnessLevel = new_cap(context, input.sharpness_level);
    output->saturationLevel = new_cap(context, input.saturation_level);
    output->hueLevel = new_cap(context, input.hue_level);
    output->gammaCorrectionEnabled = new_cap(context, input.gamma_correction_enabled);
    output->gammaCorrectionLevel = new_cap(context, input.gamma_correction_level);
    output->WDREnabled = new_cap(context, input.wdr_enabled);
    output->WDRLevel = new_cap(context, input.wdr_level);
}

void convert(soap* context, _psia__PTZPreset* output, const PTZ_Preset& input)
{
    require(output, "output");
    output->version = new_version(context);
    output->id = new_cap(context, input.id);
    output->presetName = new_cap(context, input.preset_name);
}

void convert(soap* context, _psia__PTZData* output, const PTZ_Data& input)
{
    require(output, "output");
    output->version = new_version(context);
    // Pan, tilt and zoom are always written; the three move forms below are added only for the
    // parts that the record sets, and an unset part leaves the output's pointer as it was.
    output->pan = new_cap(context, input.pan);
    output->tilt = new_cap(context, input.tilt);
    output->zoom = new_cap(context, input.zoom);
    if (input.momentary_duration) {
        // PSIA_NEW allocates the element in the context, so it belongs to the context like the
        // other new elements.
        output->Momentary = PSIA_NEW(context, _psia__PTZData_Momentary);
        output->Momentary->duration = new_cap(context, *input.momentary_duration);
    }
    if (input.relative) {
        output->Relative = PSIA_NEW(context, _psia__PTZData_Relative);
        output->Relative->positionX = new_cap(context, input.relative->position_x);
        output->Relative->positionY = new_cap(context, input.relative->position_y);
        output->Relative->relativeZoom = new_cap(context, input.relative->relative_zoom);
    }
    // Elevation, azimuth and absolute zoom all come from one absolute part, so setting that part
    // writes all three together.
    if (input.absolute) {
        output->Absolute = PSIA_NEW(context, _psia__PTZData_Absolute);
        output->Absolute->elevation = new_cap(context, input.absolute->elevation);
        output->Absolute->azimuth = new_cap(context, input.absolute->azimuth);
        output->Absolute->absoluteZoom = new_cap(context, input.absolute->absolute_zoom);
    }
}

} // namespace PSIA
