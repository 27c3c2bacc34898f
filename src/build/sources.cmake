target_sources(parvix_core PRIVATE
    src/platform/process.cpp
    src/platform/launcher.cpp
    src/build/hiddenrunner.cpp
    src/build/commandline.cpp
    src/build/buildreport.cpp
    src/build/sourcejump.cpp
)

target_sources(parvix_ui PRIVATE
    src/build/buildcommands.cpp
    src/build/outputjump.cpp
)
