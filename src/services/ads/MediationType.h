#pragma once

// Which kind of ad service the settings name; kept for the record, the game runs on the mediation one.
enum class MediationType { None = 0, AdNetwork = 1, SecondMediation = 2, Mediation = 3 };
