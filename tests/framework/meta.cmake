# Tests of the framework's meta.
