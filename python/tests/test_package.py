"""The rotaview package around the compiled module: what it says when the
module does not fit the PyQt6 it meets, and the names it offers."""

import shutil
import subprocess
import sys
from pathlib import Path

import pytest

import rotaview
from rotaview import _build

SIP_REFUSAL = "the sip module implements API v12.0 to v12.13 but the rotaview._rotaview module requires API v13.4"


@pytest.fixture
def mismatched_package(tmp_path):
    """The package with, in place of its module, one that fails to load as
    sip refuses a module built for another ABI."""
    package = tmp_path / "rotaview"
    package.mkdir()
    for name in ("__init__.py", "_build.py"):
        shutil.copy(Path(rotaview.__file__).with_name(name), package / name)
    (package / "_rotaview.py").write_text(f"raise RuntimeError({SIP_REFUSAL!r})\n")
    return tmp_path


def test_a_module_for_another_pyqt6_fails_to_import_with_what_it_was_built_for(mismatched_package):
    result = subprocess.run([sys.executable, "-c", "import rotaview"], cwd=mismatched_package,
                            capture_output=True, text=True)
    assert result.returncode == 1
    message = result.stderr.strip().splitlines()[-1]
    assert message.startswith("ImportError: rotaview was built for ")
    assert f"PyQt6 {_build.PYQT_VERSION}" in message
    assert f"sip {_build.SIP_VERSION}" in message
    assert SIP_REFUSAL in message


def test_the_built_module_matches_the_pyqt6_it_runs_with():
    from PyQt6.QtCore import PYQT_VERSION_STR
    assert _build.PYQT_VERSION == PYQT_VERSION_STR


def test_the_exception_is_named_as_the_package_offers_it():
    assert rotaview.EInvalidOperation.__module__ == "rotaview"
    assert issubclass(rotaview.EInvalidOperation, ValueError)
