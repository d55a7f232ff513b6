// The simulation library: game state, content, calendar, level controller and the formulas.
namespace core {
const char* SimulationName() { return "marketglobe simulation"; }
}  // namespace core
