// The joining code reaches windows through their typed interfaces.
bool spotMode(DataWindowState *window)
{
    return window && window->isSpotMode();
}
