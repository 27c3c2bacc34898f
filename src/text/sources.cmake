target_include_directories(parvix_core PUBLIC src/text)
target_sources(parvix_core PRIVATE
    src/text/text.cpp
    src/text/gbkcodec.cpp
    src/text/gb18030iconv.cpp
)

# The codec's two-byte pair tables, made at build time with the system's iconv by a program of
# ours, so the program carries them as read-only data instead of working them out at start.
add_executable(parvix_gbk_table_maker src/text/gbktablemaker.cpp src/text/gb18030iconv.cpp)
target_compile_options(parvix_gbk_table_maker PRIVATE -Wall -Wextra)
set(PARVIX_GBK_PAIR_TABLE ${CMAKE_BINARY_DIR}/generated/gbkpairtable.cpp)
add_custom_command(OUTPUT ${PARVIX_GBK_PAIR_TABLE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND parvix_gbk_table_maker ${PARVIX_GBK_PAIR_TABLE}
    DEPENDS parvix_gbk_table_maker
    COMMENT "Making the GBK pair tables" VERBATIM)
target_sources(parvix_core PRIVATE ${PARVIX_GBK_PAIR_TABLE})
