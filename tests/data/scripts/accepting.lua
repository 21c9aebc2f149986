-- A driver for the fake camera: it claims the camera when its information
-- page names the model, and reads the device information from that page.

local function information()
    local response = obk.perform_request({uri = "/info"})
    if response.status ~= 200 then
        return nil
    end
    local fields = {}
    for name, value in string.gmatch(response.content, "(%w+)=([^\n]*)") do
        fields[name] = value
    end
    return fields
end

function supports_device()
    local fields = information()
    return fields ~= nil and fields.model == "Scripted-1"
end

function device_information()
    local fields = information()
    return {
        manufacturer = fields.maker,
        model = fields.model,
        firmware_version = fields.firmware,
        serial_number = fields.serial,
    }
end

function supports_media()
    return true
end

function video_sources()
    return {{id = 0, resolution = {640, 480}, frame_rate = 25}}
end

function video_encoder_configs()
    return {{id = "mjpeg", encoding = obk.m_jpeg, resolution = {640, 480}, frame_rate = 25}}
end

-- The camera's stream is a multipart body of pictures.
function video_stream_uri(transport)
    return {scheme = "http", path = "/video.mjpg"}
end
