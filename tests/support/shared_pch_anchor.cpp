// Compiled only so that the test programs have one precompiled header to share.
