target_sources(parvix_core PRIVATE
    src/platform/text.cpp
    src/platform/gbkcodec.cpp
    src/platform/runenvironment.cpp
    src/platform/paths.cpp
    src/platform/files.cpp
    src/platform/programexit.cpp
)
