-- A driver for some other camera: it refuses every one.
function supports_device()
    return false
end
