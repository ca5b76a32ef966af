#pragma once
// Planted uses in a header of editors: the same rules.

inline int plantedCount() { return V_Agriculteur.Nbelt; }  // found
inline int plantedCount(const DataSet& data) { return data.V_Agriculteur.Nbelt; }
