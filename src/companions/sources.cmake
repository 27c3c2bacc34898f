# The small programs that run beside the workbench, each a program of its own built from one
# file and the plain headers of the system room: they link neither Qt nor our libraries.

# The console launcher: the console window runs a learner's program through it, so that the
# window can tell a crash from an ordinary end. It lies beside parvix, which finds it there.
add_executable(parvix-console src/companions/consolelauncher.cpp)
target_include_directories(parvix-console PRIVATE src/system)
target_compile_options(parvix-console PRIVATE ${PARVIX_COMPILE_OPTIONS})
set_target_properties(parvix-console PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PARVIX_RUN_DIR})

# The compiler front, <run folder>/bin/g++.exe: the compiler that the workbench starts. It
# runs the system's g++ under bounds and lets the build run take what the diagnostic run built.
add_executable(parvix-compiler-front src/companions/compilerfront.cpp)
target_include_directories(parvix-compiler-front PRIVATE src/system)
target_compile_options(parvix-compiler-front PRIVATE ${PARVIX_COMPILE_OPTIONS})
target_compile_definitions(parvix-compiler-front PRIVATE PARVIX_REAL_COMPILER="${PARVIX_SYSTEM_GXX}")
set_target_properties(parvix-compiler-front PROPERTIES OUTPUT_NAME g++.exe AUTOMOC OFF
                      RUNTIME_OUTPUT_DIRECTORY ${PARVIX_RUN_DIR}/bin)
