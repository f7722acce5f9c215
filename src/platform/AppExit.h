#pragma once

// Ends the application; a port so tests can see that the app asked to exit.
class AppExit
{
public:
    virtual ~AppExit() = default;
    virtual void exit() = 0;
};
