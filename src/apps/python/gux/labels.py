"""The labels of the results, from the language file the programs read."""
from pathlib import Path

from . import _gux
from .errors import Failure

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
    a missing file raises gux.Failure 53.
    """
    path = _language_file(language)
    if path is None:
        raise Failure(_FILE_NOT_FOUND, "Error --> File not found")
    return _gux._result_labels(str(path))


def result_headers(results, language=None):
    """The column headings of gux-calc sections: "R(13) Total cost ...", or "R(13)" alone
    when no language file is found and none was asked for."""
    path = _language_file(language)
    if path is None:
        if language is not None:
            raise Failure(_FILE_NOT_FOUND, "Error --> File not found")
        labels = {}
    else:
        labels = _gux._result_labels(str(path))
    headers = []
    for i in results:
        label = labels.get(i, "").lstrip(" ")
        headers.append(f"R({i}) {label}" if label else f"R({i})")
    return headers
