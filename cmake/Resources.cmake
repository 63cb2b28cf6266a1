# Resources of the deliverables: text sources compiled by qvxrc (built from
# runtime/res) into a generated C++ file that embeds the binary resources and
# registers them for the library's module instance, and into the library's
# ids header (runtime/res/ids.h).

# kontora_resources(<target> <LibraryName> <source files...>)
# Compiles the sources into the static library kontora_res_<LibraryName> and
# links it into <target> as a whole archive, so that the registration object
# reaches every program that links <target>, directly or through other
# libraries. A changed source is compiled again by the next build.
# <target> also exports the folder of the ids header, so that its users write
# #include "ids/<LibraryName>.h"; each library has a folder of its own, so
# only the users of <target> find its header. qvxrc rewrites the header only
# when its text changes, and the build then rebuilds only what includes it.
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
  set(ids_root "${CMAKE_BINARY_DIR}/resource_ids/${ident}")
  set(ids "${ids_root}/ids/${ident}.h")
  add_custom_command(OUTPUT "${out}" "${ids}"
    COMMAND qvxrc --library "${library}" --symbol "${reslib}" --output "${out}" --ids "${ids}" ${sources}
    DEPENDS qvxrc ${sources}
    COMMENT "Compiling the resources of ${library}"
    VERBATIM)
  add_library(${reslib} STATIC "${out}" "${ids}")
  target_link_libraries(${reslib} PUBLIC rt_res)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${reslib}>")
  target_include_directories(${target} ${scope} "${ids_root}")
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
