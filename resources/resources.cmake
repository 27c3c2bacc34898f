# The data the program carries: the skin, the pictures and the icon.
file(GLOB_RECURSE PARVIX_RESOURCE_FILES CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/pictures/*.svg
    ${CMAKE_CURRENT_SOURCE_DIR}/resources/skin/*.qss)
qt_add_resources(parvix_ui parvix_resources
    PREFIX /
    BASE ${CMAKE_CURRENT_SOURCE_DIR}/resources
    FILES ${PARVIX_RESOURCE_FILES})
