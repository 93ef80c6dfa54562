/*
 * Both ends must read as dates before they are compared, so neither empty optional is
 * dereferenced; equal dates pass.
 */
#include "Recusas.h"

#include "sql/Datas.h"

std::optional<QString> recusaDoPeriodo(const Periodo &periodo)
{
    const auto inicio = Datas::lerData(periodo.dataIni);
    const auto fim = Datas::lerData(periodo.dataFim);
    if (!inicio || !fim)
        return textoDataInvalida;
    if (*inicio > *fim)
        return textoPeriodoInvertido;
    return std::nullopt;
}
