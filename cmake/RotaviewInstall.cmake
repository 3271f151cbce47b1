# Install rules of the two libraries: the libraries, their headers under
# include/rotaview with their relative paths, the CMake package (Rotaview::
# targets, same-major version check) and rotaview-dial.pc for pkg-config.
# The licence goes with them, so every installation carries it.
include(CMakePackageConfigHelpers)

set(ROTAVIEW_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Rotaview)

install(TARGETS rotaview_platform rotaview_dial
  EXPORT RotaviewTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Rotaview_Runtime NAMELINK_COMPONENT Rotaview_Development
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Rotaview_Development
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT Rotaview_Runtime
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/rotaview COMPONENT Rotaview_Development
  FILE_SET export_header DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/rotaview COMPONENT Rotaview_Development)

install(EXPORT RotaviewTargets
  NAMESPACE Rotaview::
  DESTINATION ${ROTAVIEW_CMAKE_DIR}
  COMPONENT Rotaview_Development)

configure_package_config_file(${ROTAVIEW_ROOT}/cmake/RotaviewConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/RotaviewConfig.cmake
  INSTALL_DESTINATION ${ROTAVIEW_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/RotaviewConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/RotaviewConfig.cmake ${CMAKE_CURRENT_BINARY_DIR}/RotaviewConfigVersion.cmake
  DESTINATION ${ROTAVIEW_CMAKE_DIR}
  COMPONENT Rotaview_Development)

# The .pc file names the prefix that the installation really goes to, also
# when it is chosen only at install time (cmake --install --prefix): the
# template is filled in at configure time except for the prefix, which the
# install step writes in.
get_target_property(ROTAVIEW_DIAL_TYPE rotaview_dial TYPE)
if(ROTAVIEW_DIAL_TYPE STREQUAL "STATIC_LIBRARY")
  set(ROTAVIEW_PC_CFLAGS " -DROTAVIEW_STATIC")
else()
  set(ROTAVIEW_PC_CFLAGS "")
endif()
set(ROTAVIEW_PC_PREFIX "@ROTAVIEW_PC_PREFIX@")
configure_file(${ROTAVIEW_ROOT}/cmake/rotaview-dial.pc.in ${CMAKE_CURRENT_BINARY_DIR}/rotaview-dial.pc.in @ONLY)
install(CODE "
  set(ROTAVIEW_PC_PREFIX \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${CMAKE_CURRENT_BINARY_DIR}/rotaview-dial.pc.in\" \"${CMAKE_CURRENT_BINARY_DIR}/rotaview-dial.pc\" @ONLY)
  " COMPONENT Rotaview_Development)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/rotaview-dial.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
  COMPONENT Rotaview_Development)

install(FILES ${ROTAVIEW_ROOT}/LICENSE
  DESTINATION ${CMAKE_INSTALL_DATADIR}/licenses/rotaview
  COMPONENT Rotaview_Runtime)
