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

# The console launcher: the console window runs a learner's program through it, so that the
# window can tell a crash from an ordinary end. It lies beside parvix, which finds it there.
add_executable(parvix-console src/system/consolelauncher.cpp)
target_include_directories(parvix-console PRIVATE src/system)
target_compile_options(parvix-console PRIVATE ${PARVIX_COMPILE_OPTIONS})
set_target_properties(parvix-console PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PARVIX_RUN_DIR})

# The compiler front, <run folder>/bin/g++.exe: the compiler that the workbench starts. It
# runs the system's g++ under bounds and lets the build run take what the diagnostic run built.
add_executable(parvix-compiler-front src/system/compilerfront.cpp)
target_include_directories(parvix-compiler-front PRIVATE src/system)
target_compile_options(parvix-compiler-front PRIVATE ${PARVIX_COMPILE_OPTIONS})
target_compile_definitions(parvix-compiler-front PRIVATE PARVIX_REAL_COMPILER="${PARVIX_SYSTEM_GXX}")
set_target_properties(parvix-compiler-front PROPERTIES OUTPUT_NAME g++.exe AUTOMOC OFF
                      RUNTIME_OUTPUT_DIRECTORY ${PARVIX_RUN_DIR}/bin)
