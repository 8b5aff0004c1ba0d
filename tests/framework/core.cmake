# Tests of the framework's core.
