# Tests of the framework's values.
