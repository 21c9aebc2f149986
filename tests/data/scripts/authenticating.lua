-- A driver whose first request needs the camera to accept the credentials.
function supports_device()
    return obk.perform_request({uri = "/info"}).status == 200
end
