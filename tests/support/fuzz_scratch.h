// The scratch folder of a libFuzzer target whose module writes files with
// fixed names into the current folder.
#pragma once

// For LLVMFuzzerInitialize: turns the relative corpus folders and artifact
// paths of the command line into absolute ones against the folder the run
// started in (and sends crash reproducers there when no artifact path is
// given), then makes a fresh folder in the temporary folder the current
// one, to be removed when the run ends.  `name` starts the folder's name.
void enter_fuzz_scratch_folder(int* argc, char*** argv, const char* name);
