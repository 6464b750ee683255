// rw6810pn-cli radio info|read|write: the clone flows with a radio on a
// serial port.
#pragma once

namespace cli {

int RunRadio(int argc, char** argv);

} // namespace cli
