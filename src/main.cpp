#include "Application.h"
#include "Cli/RunCommand.h"

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // The command line needs no display: it never creates the window's application.
    if (is_command_line(arguments))
        return command_line_main(argc, argv);
    return quendle_main(argc, argv);
}
