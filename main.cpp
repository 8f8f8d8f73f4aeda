/*
 * Entry point: passes the arguments to vantory::Main and returns its exit status.
 */
#include "Startup.h"

int main(int argc, char** argv) { return vantory::Main(argc, argv); }
