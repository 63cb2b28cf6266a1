# Resources of the deliverables: text sources compiled by qvxrc (built from
# runtime/res) into a generated C++ file that embeds the binary resources and
# registers them for the library's module instance.

# kontora_resources(<target> <LibraryName> <source files...>)
# Compiles the sources into the static library kontora_res_<LibraryName> and
# links it into <target> as a whole archive, so that the registration object
# reaches every program that links <target>, directly or through other
# libraries. A changed source is compiled again by the next build.
function(kontora_resources target library)
  if(NOT ARGN)
    message(FATAL_ERROR "kontora_resources(${target} ${library}): no source files")
  endif()
  string(MAKE_C_IDENTIFIER "${library}" ident)
  set(reslib kontora_res_${ident})
  if(TARGET ${reslib})
    message(FATAL_ERROR "kontora_resources: the resources of ${library} are given twice")
  endif()
  set(sources "")
  foreach(src IN LISTS ARGN)
    get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND sources "${abs}")
  endforeach()
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${reslib}.cpp")
  add_custom_command(OUTPUT "${out}"
    COMMAND qvxrc --library "${library}" --symbol "${reslib}" --output "${out}" ${sources}
    DEPENDS qvxrc ${sources}
    COMMENT "Compiling the resources of ${library}"
    VERBATIM)
  add_library(${reslib} STATIC "${out}")
  target_link_libraries(${reslib} PUBLIC rt_res)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${target} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${reslib}>")
  else()
    target_link_libraries(${target} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${reslib}>")
  endif()
  set_property(GLOBAL APPEND PROPERTY KONTORA_RESOURCE_LIBRARIES ${reslib})
endfunction()

# Links the resources of every deliverable into the viewer qvxres; deferred
# to the end of the configuration, when all deliverables are known.
function(_kontora_link_resource_viewer)
  get_property(libs GLOBAL PROPERTY KONTORA_RESOURCE_LIBRARIES)
  foreach(lib IN LISTS libs)
    target_link_libraries(qvxres PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()
