# Tests of the framework's collections.
