// Sending one line to the add-on: CR LF is added and the text goes out as Windows-1252.
#pragma once

#include <QString>

class LineSender {
public:
    virtual ~LineSender() = default;
    virtual bool isConnected() const = 0;
    // Does nothing while not connected.
    virtual void sendLine(const QString& line) = 0;
};
