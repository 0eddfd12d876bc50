// The source of qs_test_pch, a target that only builds the tests' precompiled header.
