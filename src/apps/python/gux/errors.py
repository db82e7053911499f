"""The exceptions of the gux module."""
import errno as _errno


class Error(Exception):
    """Anything the gux module refuses or fails at."""


# What an OSError holds outside its __dict__.
_OS_ERROR_FIELDS = ("errno", "strerror", "filename", "filename2")


def _rebuilt(cls, args, state, os_fields):
    """An exception as pickled, whatever its class's constructor takes."""
    error = cls.__new__(cls)
    error.args = args
    for name, value in os_fields.items():
        setattr(error, name, value)
    error.__dict__.update(state)
    return error


class Failure(Error):
    """A failure of the model, a file or a device, with the program's code and message.

    `code` is the number the program's error screen shows (11 for a division by zero, 53
    for a missing file ...), `message` its words ("Error --> Division by zero"). A failure
    of a file also has the file's path in `filename`, and its text says where the file is
    wrong as gux-calc says it: 'road.GUX line 14: V(13): "abc" is not a number (error
    13)', "truck.GUX: File not found (error 53)".
    """

    # The errno of the same fault in Python, for the classes that are OSErrors too.
    _errno = None

    def __init__(self, code, message, filename=None, text=None):
        super().__init__(text if text is not None else f"{message} (error {code})")
        self.code = code
        self.message = message
        self.filename = filename
        if isinstance(self, OSError):
            self.errno = self._errno
            self.strerror = message

    def __str__(self):
        return self.args[0]

    def __reduce__(self):
        os_fields = ({name: getattr(self, name) for name in _OS_ERROR_FIELDS}
                     if isinstance(self, OSError) else {})
        return (_rebuilt, (type(self), self.args, dict(vars(self)), os_fields))


class FileNotFoundFailure(Failure, FileNotFoundError):
    """A file that does not exist (code 53): both a gux.Failure and a FileNotFoundError."""
    _errno = _errno.ENOENT


class PermissionFailure(Failure, PermissionError):
    """A file that may not be read (code 75) or written (70): both a gux.Failure and a
    PermissionError."""
    _errno = _errno.EACCES


# The failures that are OSErrors too, by code.
_FILE_FAILURES = {53: FileNotFoundFailure, 70: PermissionFailure, 75: PermissionFailure}


def file_failure(code, message, filename, text):
    """The exception of a failure of the file `filename`, of the class its code asks for."""
    return _FILE_FAILURES.get(code, Failure)(code, message, filename, text)


class Refusal(Error):
    """A data set that Compute will not run: inputs missing, or a fixed speed of zero.

    `missing` names the inputs that are needed and zero, by V number (13 standing for the
    vehicle class); `message` holds the program's notes, one a line.
    """

    def __init__(self, message, missing=()):
        super().__init__(message)
        self.message = message
        self.missing = list(missing)

    def __reduce__(self):
        return (type(self), (self.message, self.missing))
