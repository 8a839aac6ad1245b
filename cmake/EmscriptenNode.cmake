# emcc runs its JavaScript optimiser under node at every link, and that needs
# acorn from the system's node modules: given to every link through the
# launcher, so that a plain `cmake --build build/web` works as well as the
# build preset.
find_path(QUOVAL_NODE_MODULES acorn/package.json
  PATHS ENV NODE_PATH /usr/share/nodejs /usr/lib/nodejs /usr/lib/node_modules
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(QUOVAL_NODE_MODULES)
  set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=${QUOVAL_NODE_MODULES}")
endif()
