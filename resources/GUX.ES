*  Caracter¡sticas de la carretera
*
  1 Pavimentada: 1 s¡, 0 no
  2 Rugosidad (IRI, m/km)
  3 Pendiente de subida (%)
  4 Pendiente bajada (% posit.)
  5 Parte en subida (%)
  6 Curvatura (grados/km)
  7 Peralte (m/m)
I 8 Altitud (m)
  9 Reducir vel. deseada: 1 s¡, 0 no
*
I   Clase de veh¡culo elegida (1 a 10)
*  Clases de veh¡culos              Masa vac¡a Potencia
*       1) Autom¢vil, peque¤o           960 kg    30 CV
*       2) Autom¢vil, mediano          1200 kg    70 CV
*       3) Autom¢vil, grande           1650 kg    85 CV
*       4) Camioneta, pick-up          1320 kg    40 CV
*       5) Autob£s                     8100 kg   100 CV
*       6) Cami¢n ligero, gasolina     3120 kg    80 CV
*       7) Cami¢n ligero, di‚sel       3270 kg    60 CV
*       8) Cami¢n mediano              5400 kg   100 CV
*       9) Cami¢n pesado               6600 kg   100 CV
*      10) Cami¢n articulado          14730 kg   210 CV
*  Caracter¡sticas del veh¡culo
*
D 1 Masa vac¡a (kg)
D 2 Carga transportada (kg)
D 3 Potencia motriz (CV)
D 4 Potencia de frenado (CV)
D 5 Velocidad deseada (km/h)
D 6 Coef. de arrastre aerod.
D 7 Superficie frontal (m2)
D 8 R‚gimen del motor (rpm)
D 9 Factor calibraci¢n comb.
D10 Factor ajuste combust.
*  Neum ticos
*  Los puntos 2 a 6 solo se aplican a las clases 5 a 10
*
D 1 N£mero de neum ticos
D 2 Caucho desgastable por neum tico (vol.)
D 3 Costo del recauchutado (fracci¢n de uno nuevo)
D 4 N£mero base de recauch.
D 5 Constante desgaste banda
D 6 Coef. desgaste de banda
*
*
*
*  Utilizaci¢n del veh¡culo
*
*
I 1 Recorrido anual (km)
I 2 Horas anuales de uso (h)
D 3 Ponderaci¢n: 0 km/a¤o, 1 h/a¤o
  4 Vida £til (a¤os)
  5 Vida: 0 var¡a con la velocidad, 1 constante
I 6 Km acumul. (repuestos)
I 7 Pasajeros por veh¡culo
*
*
*  Costos unitarios
*  Todos los precios y costos en una misma moneda
  1 Precio veh¡culo nuevo
  2 Precio combustible/litro
  3 Precio aceite por litro
  4 Precio neum tico nuevo
  5 Costo tripulaci¢n/hora
  6 Tiempo pasajero por hora
  7 Costo mano de obra/hora
  8 Retenci¢n de carga/hora
  9 Tasa de inter‚s (%/a¤o)
 10 Gastos generales/veh-km
*  Coeficientes
D 1 Repuestos: exponente km
D 2 Repuestos: constante
D 3 Repuestos: coef. rugosidad (por 1000 unid.)
D 4 Repuestos: umbral unid.
D 5 Mano de obra: constante
D 6 Exponente repuestos (m. de obra)
D 7 Coef. rugosidad mano de obra (por unidad)
D 8 Aceite: constante (litros/1000 veh-km)
D 9 Fricci¢n lateral, sin carga
D10 P‚rdida de fricci¢n por 10000 kg de carga
D11 Constante velocidad-rugosidad
D 1 Factor velocidad deseada
D 2 Exponente dispersi¢n velocidad
D 3 Factor sesgo de velocidad
D 4 Comb. a0: constante
D 5 Comb. a1: x r‚gimen motor
D 6 Comb. a2: x r‚gimen al cuadrado
D 7 Comb. b1: x potencia
D 8 Comb. b2: x potencia x r‚gimen
D 9 Comb. b3: x potencia al cuadrado
D10 Comb. c1: x potencia negativa
D11 Comb. c2: x potencia negativa al cuadrado
D12 Comb.: potencia negativa m¡nima (CV)
*  Opciones adicionales
*
D 1 Constante de rodadura (coeficiente x 100)
D 2 Rodadura: coef. rugosidad (x 10000, por m/km)
D 3 Regla del r‚gimen: 1 o 2 (autos), 0 fijo
  4 Velocidad fija: 1 usa el punto 5, 0 predicha
  5 Velocidad fija (km/h)
*
*
*
*
*
*  Cantidades por 1000 veh¡culos-km
    Combustible (litros)
    Aceite lubricante (litros)
    Neum ticos (equivalentes nuevos)
    Tiempo de tripulaci¢n (horas-veh¡culo)
    Tiempo de pasajeros (horas-pasajero)
    Retenci¢n de la carga (horas-veh¡culo)
    Mano de obra de mantenimiento (horas)
    Repuestos (% del precio del veh¡culo nuevo)
    Depreciaci¢n (% del precio del veh¡culo nuevo)
    Intereses (% del precio del veh¡culo nuevo)
    Velocidad media (km/h)
    Costo total (por 1000 veh¡culos-km)
    Costo de combustible
    Costo de lubricantes
    Costo de neum ticos
    Costo de tripulaci¢n
    Costo del tiempo de pasajeros
    Costo de retenci¢n de la carga
    Costo de mano de obra de mantenimiento
    Costo de repuestos
    Costo de depreciaci¢n
    Costo de intereses
    Gastos generales
    Costo total (% del total)
    Combustible (% del total)
    Lubricantes (% del total)
    Neum ticos (% del total)
    Tripulaci¢n (% del total)
    Tiempo de pasajeros (% del total)
    Retenci¢n de carga (% del total)
    Mano de obra (% del total)
    Repuestos (% del total)
    Depreciaci¢n (% del total)
    Intereses (% del total)
    Gastos generales (% del total)
    Velocidad limitada por potencia, subida (km/h)
    Velocidad limitada por potencia, bajada (km/h)
    Velocidad limitada por frenado, bajada (km/h)
    Velocidad limitada por curvatura (km/h)
    Velocidad limitada por rugosidad (km/h)
    Velocidad deseada x factor de velocidad (km/h)
    Velocidad prevista en subida (km/h)
    Velocidad prevista en bajada (km/h)
    Velocidad media (km/h)
    Resistencia por pendiente en subida (N)
    Fuerza de pendiente en bajada (N)
    Resistencia a la rodadura (N)
    Resistencia del aire en subida (N)
    Resistencia del aire en bajada (N)
    Resistencia total en subida (N)
    Resistencia total en bajada (N)
    Coeficiente de resistencia a la rodadura
    Densidad del aire (kg/m3)
    Masa bruta del veh¡culo (kg)
    Coeficiente de fricci¢n lateral
    Radio de curvatura (m)
    Potencia requerida en subida (CV)
    Potencia requerida en bajada (CV)
    Consumo instant neo a potencia nula
    Consumo instant neo en subida
    Consumo instant neo en bajada
    Resistencia cuadr tica media por rueda (N2)
    Carga por rueda (N)
    Tasa de desgaste de la banda
    N£mero de recauchutados
    Vida de la banda
    Consumo por neum tico (nuevos/1000 veh-km)
    Utilizaci¢n anual (km/a¤o)
    Vida £til para la depreciaci¢n (a¤os)
*  L¡neas de rueda, banda y recauchutado: solo clases 5 a 10
*
