target_include_directories(parvix_ui PUBLIC src/widgets)
target_sources(parvix_ui PRIVATE
    src/widgets/codeeditor.cpp
    src/widgets/formwidgets.cpp
    src/widgets/editboxaccessible.cpp
    src/widgets/lineroom.cpp
)
