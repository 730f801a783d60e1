// The terminal client's texts, in one translation context that lupdate can see.
#pragma once

#include <QCoreApplication>

class CliText {
    Q_DECLARE_TR_FUNCTIONS(CliText)
};
