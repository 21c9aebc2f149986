# Every dependency comes from Debian's packages (scripts/install-deps).
find_package(Threads REQUIRED)
find_package(Boost 1.74 REQUIRED COMPONENTS
    thread system filesystem program_options regex date_time)
find_package(Poco REQUIRED COMPONENTS Foundation Net)
find_package(PkgConfig REQUIRED)
pkg_check_modules(GSOAP REQUIRED IMPORTED_TARGET gsoapssl++)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.1)
pkg_check_modules(GST REQUIRED IMPORTED_TARGET
    gstreamer-1.0 gstreamer-app-1.0 gstreamer-rtp-1.0 gstreamer-rtsp-1.0 gstreamer-sdp-1.0)
