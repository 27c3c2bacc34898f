target_include_directories(parvix_core PUBLIC src/materials)
target_sources(parvix_core PRIVATE
    src/materials/tutorialpages.cpp
    src/materials/toollaunchers.cpp
)

target_sources(parvix_ui PRIVATE
    src/materials/snippetwindow.cpp
    src/materials/templatewindow.cpp
    src/materials/tutorialtree.cpp
)
