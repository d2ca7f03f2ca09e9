# Headers that most sources of a program include, parsed once per program instead of once per
# source file. Parsing them is most of the compile time of the window's sources and the tests in an
# unoptimised build.
set(LUMIFRAME_STD_HEADERS <algorithm> <filesystem> <functional> <memory> <optional> <string>
    <vector>)
set(LUMIFRAME_QT_HEADERS ${LUMIFRAME_STD_HEADERS} <QApplication> <QComboBox> <QLabel> <QLineEdit>
    <QPushButton> <QSettings> <QString> <QTimer> <QVBoxLayout> <QWidget>)
set(LUMIFRAME_GTEST_HEADERS ${LUMIFRAME_STD_HEADERS} <gtest/gtest.h>)
set(LUMIFRAME_QT_TEST_HEADERS ${LUMIFRAME_QT_HEADERS} <QSignalSpy> <QTemporaryDir> <QTest>)

# Gives target the headers, or the precompiled headers of the first target that asked under the
# same key: programs of one source file would otherwise pay for a header of their own.
function(lumiframe_shared_precompiled_headers target key)
  get_property(owner GLOBAL PROPERTY LUMIFRAME_PCH_OWNER_${key})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY LUMIFRAME_PCH_OWNER_${key} ${target})
  endif()
endfunction()
