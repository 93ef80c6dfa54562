// The report under "Dados recuperados com sucesso!": the line of totals, then the figures of
// each source as a small table, one row per source, one column per count.
#pragma once

#include "rebuild/Resumo.h"

// Rich text for the information box.
QString resumoParaCaixa(const ResumoExecucao &resumo);
