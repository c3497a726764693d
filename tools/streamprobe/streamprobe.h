// streamprobe: sets generated or given stream profiles on a camera through its driver, reads
// them back and reports the profiles the camera did not keep.
#pragma once

int StreamProbeMain(int argc, char** argv);
