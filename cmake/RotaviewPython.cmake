# Finds what the rotaview Python module (python/) is built with: a Python 3
# that imports PyQt6 and the sip tools (sipbuild, pyqtbuild), and PyQt6's
# .sip files. Sets ROTAVIEW_PYTHON_FOUND, ROTAVIEW_PYTHON_EXECUTABLE and
# ROTAVIEW_PYQT6_SIP_DIR.
#
# The first python3 on the PATH may be one without the system's packages
# (a virtual environment, pyenv), so the system's own is tried after it;
# ROTAVIEW_PYTHON_EXECUTABLE set by hand wins.

set(ROTAVIEW_PYTHON_FOUND OFF)
set(_rotaview_probe "import os, PyQt6, sipbuild, pyqtbuild; print(os.path.join(os.path.dirname(PyQt6.__file__), 'bindings'))")
if(ROTAVIEW_PYTHON_EXECUTABLE)
  set(_rotaview_candidates ${ROTAVIEW_PYTHON_EXECUTABLE})
else()
  find_program(_rotaview_path_python NAMES python3 NO_CACHE)
  set(_rotaview_candidates ${_rotaview_path_python} /usr/bin/python3)
endif()
foreach(_rotaview_python IN LISTS _rotaview_candidates)
  execute_process(COMMAND ${_rotaview_python} -c "${_rotaview_probe}"
    OUTPUT_VARIABLE _rotaview_bindings OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _rotaview_failed ERROR_QUIET)
  if(NOT _rotaview_failed AND EXISTS "${_rotaview_bindings}/QtWidgets/QtWidgetsmod.sip")
    set(ROTAVIEW_PYTHON_EXECUTABLE ${_rotaview_python} CACHE FILEPATH "The Python the rotaview module is built for")
    set(ROTAVIEW_PYQT6_SIP_DIR ${_rotaview_bindings})
    set(ROTAVIEW_PYTHON_FOUND ON)
    break()
  endif()
endforeach()
if(NOT ROTAVIEW_PYTHON_FOUND)
  message(STATUS "The rotaview Python module is not built: no python3 with PyQt6's .sip files (pyqt6-dev), sip-tools and PyQt-builder (python3-pyqtbuild)")
endif()
