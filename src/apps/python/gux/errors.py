"""The exceptions of the gux module."""

# What an OSError holds outside its args and __dict__ (None where unset).
_OS_ERROR_FIELDS = ("errno", "strerror", "filename", "filename2")


def _rebuilt(cls, args, state):
    """An exception of class `cls` with these args and attributes, made without calling
    its __init__, whose parameters need not be its args."""
    error = cls.__new__(cls)
    error.args = args
    for name, value in state.items():
        setattr(error, name, value)
    return error


class Error(Exception):
    """Anything the gux module refuses or fails at.

    Every gux exception pickles whole, at any protocol, its subclasses' too (attributes,
    notes, and the file name of one that is also an OSError), so that an error raised on
    a Dask worker reaches the client as it was raised.
    """

    def __reduce__(self):
        state = dict(vars(self))
        if isinstance(self, OSError):
            state.update({name: getattr(self, name) for name in _OS_ERROR_FIELDS
                          if getattr(self, name) is not None})
        return (_rebuilt, (type(self), self.args, state))


class Failure(Error):
    """A failure of the model, a file or a device, with the program's code and message.

    `code` is the number the program's error screen shows (11 for a division by zero, 53
    for a missing file ...), `message` its words ("Error --> Division by zero").
    """

    def __init__(self, code, message):
        super().__init__(f"{message} (error {code})")
        self.code = code
        self.message = message


class Refusal(Error):
    """A data set that Compute will not run: inputs missing, or a fixed speed of zero.

    `missing` names the inputs that are needed and zero, by V number (13 standing for the
    vehicle class); `message` holds the program's notes, one a line.
    """

    def __init__(self, message, missing=()):
        super().__init__(message)
        self.message = message
        self.missing = list(missing)
