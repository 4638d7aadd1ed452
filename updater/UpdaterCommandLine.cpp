/*
 * Turns the argument list into an UpdaterCommandLine, returning the Usage mode for anything it
 * cannot read, and formats the matching usage text.
 */
#include "UpdaterCommandLine.h"

UpdaterCommandLine UpdaterCommandLine::parse(const QStringList& arguments)
{
    UpdaterCommandLine line;
    UpdaterCommandLine usage;
    usage.mode = Usage;
    // Index 0 is the program; options are read in option/value pairs, so a repeated "-p" or "-c"
    // keeps its last value.
    for (qsizetype i = 1; i < arguments.size(); i += 2) {
        const QString& option = arguments.at(i);
        if (option == QLatin1String("-a")) {
            // Needs program, "-a", source and archive: with four items the level stays 9; with a
            // fifth item "x" the level is -1; any items after the level are ignored.
            if (i != 1 || arguments.size() < 4)
                return usage;
            line.mode = Pack;
            line.source = arguments.at(2);
            line.destination = arguments.at(3);
            if (arguments.size() > 4) {
                bool ok = false;
                line.level = arguments.at(4).toInt(&ok);
                if (!ok)
                    line.level = -1;
            }
            return line;
        }
        // An option with no value after it ends in Usage.
        if (i + 1 >= arguments.size())
            return usage;
        const QString& value = arguments.at(i + 1);
        if (option == QLatin1String("-p")) {
            const bool quoted = value.size() >= 2 && value.startsWith(QLatin1Char('"')) &&
                                value.endsWith(QLatin1Char('"'));
            line.installDir = quoted ? value.mid(1, value.size() - 2) : value;
        } else if (option == QLatin1String("-c")) {
            line.accessCode = value;
        } else {
            return usage;
        }
    }
    return line;
}

QString UpdaterCommandLine::usage(const QString& program)
{
    return QStringLiteral("Usage : \n   ") + program +
           QStringLiteral(
               " [[-p quelmvantrel_exec_path] [-c mdp]] | [-a src_file dst_file [level]]\n");
}
