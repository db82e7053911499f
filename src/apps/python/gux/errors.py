"""The exceptions of the gux module."""


class Error(Exception):
    """Anything the gux module refuses or fails at."""


class Failure(Error):
    """A failure of the model, a file or a device, with the program's code and message.

    `code` is the number the program's error screen shows (11 for a division by zero, 53
    for a missing file ...), `message` its words ("Error --> Division by zero").
    """

    def __init__(self, code, message):
        super().__init__(f"{message} (error {code})")
        self.code = code
        self.message = message

    def __reduce__(self):
        return (type(self), (self.code, self.message))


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
