-- Does not compile: the function lacks its end.
function supports_device()
    return true
