-- A driver that records every call of its entry points in `calls`, each as
-- the function's name and its arguments written out with sorted keys, and
-- answers each with `answers[name]` (called with the arguments when it is a
-- function). Tests set the answers and read the calls.

calls = {}
answers = {
    supports_device = true,
    supports_media = true,
    supports_imaging = true,
    supports_ptz = true,
}

-- Sorted keys, so that a table is always written the same way.
function describe(value)
    if type(value) == "string" then
        return string.format("%q", value)
    end
    if type(value) ~= "table" then
        return tostring(value)
    end
    local keys = {}
    for key in pairs(value) do
        keys[#keys + 1] = key
    end
    table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
    local parts = {}
    for _, key in ipairs(keys) do
        parts[#parts + 1] = tostring(key) .. "=" .. describe(value[key])
    end
    return "{" .. table.concat(parts, ",") .. "}"
end

local function recorder(name)
    return function(...)
        local parts = {}
        for i = 1, select("#", ...) do
            parts[i] = describe((select(i, ...)))
        end
        calls[#calls + 1] = name .. "(" .. table.concat(parts, ", ") .. ")"
        local answer = answers[name]
        if type(answer) == "function" then
            return answer(...)
        end
        return answer
    end
end

for _, name in ipairs({
    "supports_device", "device_information",
    "supports_imaging", "imaging_settings", "set_imaging_settings",
    "supports_ptz", "ptz_nodes", "ptz_presets", "goto_ptz_preset", "update_ptz_preset",
    "goto_ptz_home_position", "update_ptz_home_position",
    "absolute_ptz_move", "relative_ptz_move", "continuous_ptz_move", "stop_ptz", "ptz_move_options",
    "supports_media", "audio_sources", "video_sources", "audio_encoder_configs", "video_encoder_configs",
    "secondary_video_encoder_configs", "active_audio_source", "active_video_source",
    "active_audio_encoder_config", "active_video_encoder_config", "active_secondary_video_encoder_config",
    "select_audio_source", "select_video_source", "select_audio_encoder_config",
    "select_video_encoder_config", "select_secondary_video_encoder_config",
    "audio_stream_uri", "video_stream_uri", "secondary_video_stream_uri",
}) do
    _G[name] = recorder(name)
end

-- Recording a call clears no answer: a test that wants a missing function
-- removes it from the globals.
function forget(name)
    _G[name] = nil
end
