-- Fails as it asks the camera.
function supports_device()
    error("the camera said something unexpected")
end
