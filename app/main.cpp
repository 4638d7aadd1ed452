/*
 * Runs the program, then closes the log before returning the exit code.
 */
#include "KAuxQT.h"
#include "QuelmStartup.h"

int main(int argc, char** argv)
{
    int result = quelmStartup(argc, argv);
    KAuxQT::closelog();
    return result;
}
