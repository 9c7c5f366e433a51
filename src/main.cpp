#include "Application.h"

int main(int argc, char **argv)
{
    return quendle_main(argc, argv);
}
