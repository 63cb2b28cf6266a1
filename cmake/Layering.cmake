# The layering rules (scripts/layering/layers.toml) checked on the tree's
# includes, and the checker itself on its small test tree.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_layering ${CMAKE_SOURCE_DIR}/scripts/layering)
# -B: no byte-code files in the source tree.
add_test(NAME layering.Tree
  COMMAND ${Python3_EXECUTABLE} -B ${_layering}/check_layers.py ${CMAKE_SOURCE_DIR})
add_test(NAME layering.SelfTest
  COMMAND ${Python3_EXECUTABLE} -B ${_layering}/tests/test_check_layers.py)
