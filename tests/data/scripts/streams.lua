-- A driver whose streams the camera describes: "video_stream_uri" and the
-- others fetch the description as JSON from "/stream?transport=<n>" and
-- return it, and its member "data" names the data function that finds the
-- frames in the received bytes ("header", "length" or "invalid"; none when
-- missing). "device_information" asks "/info" and tells whether a data
-- function ran while it was waiting.

function supports_device()
    return true
end

function supports_media()
    return true
end

local data_functions = {}

-- Each multipart part holds "HDR:" before the picture.
function data_functions.header(data, size)
    if size < 4 or obk.chars(data, 1, 4) ~= "HDR:" then
        return 1, 0
    end
    return 5, size - 4
end

-- Raw bytes: each picture follows its length in two bytes, big-endian.
function data_functions.length(data, size)
    if size < 2 then
        return 1, 0
    end
    local length = obk.uint16be(data, 1)
    if size < 2 + length then
        return 1, 0
    end
    return 3, length
end

function data_functions.invalid(data, size)
    return 0, size
end

local busy = false
local overlapped = false

local function with_data_function(name)
    return function(data, size)
        if busy then
            overlapped = true
        end
        return data_functions[name](data, size)
    end
end

local function stream_uri(kind)
    return function(transport)
        local response = obk.perform_request({uri = "/stream?transport=" .. transport})
        local description = obk.parse_json(response.content)
        _G["on_" .. kind .. "_data"] = description.data and with_data_function(description.data)
        return description
    end
end

audio_stream_uri = stream_uri("audio")
video_stream_uri = stream_uri("video")
secondary_video_stream_uri = stream_uri("secondary_video")

function device_information()
    busy = true
    obk.perform_request({uri = "/info"})
    busy = false
    return {manufacturer = overlapped and "overlapped" or "alone"}
end
