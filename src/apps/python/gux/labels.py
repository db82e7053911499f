"""The labels of the results, from the language file the programs read."""
from pathlib import Path

from . import _gux
from .errors import file_failure

_FILE_NOT_FOUND = 53


def _language_file(language):
    """The language file for a code ("EN" when None): the current directory, this package,
    the data directory of the installation it belongs to, then where the programs look."""
    name = _gux._language_file_name(language)
    here = Path(__file__).resolve().parent
    places = [Path.cwd(), here]
    if len(here.parents) > 3:
        places.append(here.parents[3] / "share" / "gux")  # PREFIX/lib/python3/dist-packages/gux
    for place in places:
        if (place / name).is_file():
            return place / name
    found = _gux._find_resource(name)
    return Path(found) if found else None


def result_labels(language=None):
    """R(1) to R(72)'s labels as a dict from R number to text, as gux-calc prints them.

    `language` is a code such as "FR" for the language file GUX.FR (default GUX.EN);
    a missing file raises gux.FileNotFoundFailure (a gux.Failure 53 and a
    FileNotFoundError) whose filename is the file's name.
    """
    path = _language_file(language)
    if path is None:
        name = _gux._language_file_name(language)
        raise file_failure(_FILE_NOT_FOUND, "Error --> File not found", name,
                           f"{name}: File not found (error {_FILE_NOT_FOUND})")
    return _gux._result_labels(str(path))
