target_sources(parvix_core PRIVATE
    src/compile/hiddenrunner.cpp
    src/compile/buildrun.cpp
    src/compile/commandline.cpp
    src/compile/buildreport.cpp
    src/compile/sourcejump.cpp
)

target_sources(parvix_ui PRIVATE
    src/compile/buildcommands.cpp
    src/compile/outputjump.cpp
)
