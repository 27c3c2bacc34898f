target_include_directories(parvix_core PUBLIC src/system)
target_sources(parvix_core PRIVATE
    src/system/nativenames.cpp
    src/system/runenvironment.cpp
    src/system/paths.cpp
    src/system/files.cpp
    src/system/programexit.cpp
    src/system/endsignals.cpp
    src/system/recoveryfiles.cpp
    src/system/process.cpp
    src/system/launcher.cpp
    src/system/ownedprocesses.cpp
    src/system/ownfolder.cpp
)
