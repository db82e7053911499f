#!/usr/bin/env python3
"""Writes the language files GUX.FR, GUX.ES and GUX.PT into resources/ from the labels below.

Each file has the form of resources/GUX.EN: 180 lines of code page 437 text with CR LF line
ends, every line keeping the label code and item number of its GUX.EN line. Only the words
after them are translated; the class lines of input page 2 keep GUX.EN's masses and powers
in their columns. A small letter that code page 437 lacks (the Portuguese a and o with a
tilde) is written without its accent; a word in capitals that needs a capital the code page
lacks is refused, to be written in mixed case.

The labels are checked as the program's screens and layouts cut them: 61 characters on the
page screen, and the shorter pieces of the lists and headings, which a translation must fit
wherever the GUX.EN label fits them, and which must not read the same for two lines shown
side by side. The switches V(3) and V(11) must keep what 1 means in the tables' headings.
GUX.EN is checked by the same rules.

Usage: scripts/make_language_files.py [--check] [RESOURCES_DIR]
(default: resources/ beside scripts/). --check writes nothing and fails when a shipped file
differs from what the labels below make.
"""

import pathlib
import re
import sys
import unicodedata

# The label lines (1-based) that the List of Variables shows to character 28 (its columns 1
# and 2) and to character 16 (column 3).
VARIABLE_LIST_WIDE = [*range(4, 11), *range(27, 37), *range(40, 46), *range(52, 56), 57, 58,
                      *range(63, 73), *range(74, 79)]
VARIABLE_LIST_NARROW = [*range(79, 97), 99, 100, 103]
VARIABLES = VARIABLE_LIST_WIDE + VARIABLE_LIST_NARROW
SCREEN_LAST = 61
# The pieces of labels that a screen or layout shows side by side, from character 4 to the
# last character given: where they stand, then (label lines, last character) runs. A
# translation must fit each piece wherever the GUX.EN line fits it, and no two lines of a
# group may show pieces that differ only in blanks, punctuation or letter case.
GROUPS = [
    ("the List of Variables", [(VARIABLE_LIST_WIDE, 28), (VARIABLE_LIST_NARROW, 16)]),
    ("the matrix file's Columns and Rows", [(VARIABLES, 36)]),
    ("the range dialog and the analyses' headings", [(VARIABLES, 63)]),
    ("the road inputs held fixed in the tables' headings", [([3, 4, 5, 6, 7, 10, 11], 31)]),
    ("the tables' text headings", [([4, 5, 6, 7], 33)]),
]
# The switches whose heading piece (characters 4 to 31) must keep what 1 means: "1 yes".
SWITCHES_IN_HEADINGS = (3, 11)
HEADING_LAST = 31
ONE_MEANS = re.compile(r"1 ?=? ?[^\W\d_]+")
CLASS_LINES = range(15, 25)
CLASS_NAME = (12, 36)  # the characters that name a vehicle class

FR = {
    "power": "ch",
    "classes_heading": ("CLASSES DE VÉHICULES", "Masse vide Puissance"),
    "classes": ["Automobile, petite", "Automobile, moyenne", "Automobile, grande",
                "Utilitaire, pick-up", "Autobus", "Camion léger, essence",
                "Camion léger, diesel", "Camion moyen", "Camion lourd", "Camion articulé"],
    1: "CARACTÉRISTIQUES DE LA ROUTE",
    3: "Revêtement: 1 oui, 0 non",
    4: "Uni (IRI, m/km)",
    5: "Pente en montée (%)",
    6: "Pente en descente (% pos.)",
    7: "Part en montée (%)",
    8: "Courbure (degrés/km)",
    9: "Dévers (m/m)",
    10: "Altitude (m)",
    11: "Réduire vit. désirée: 1 oui, 0 non",
    13: "Classe de véhicule choisie (1 à 10)",
    25: "CARACTÉRISTIQUES DU VÉHICULE",
    27: "Masse à vide (kg)",
    28: "Charge transportée (kg)",
    29: "Puissance motrice (ch)",
    30: "Puissance de freinage (ch)",
    31: "Vitesse désirée (km/h)",
    32: "Coef. aérodynamique (Cx)",
    33: "Surface frontale (m2)",
    34: "Régime moteur (tr/min)",
    35: "Facteur calib. carburant",
    36: "Facteur ajust. carburant",
    37: "PNEUMATIQUES",
    38: "Les points 2 à 6 ne valent que pour les classes 5 à 10",
    40: "Nombre de pneus",
    41: "Gomme usable par pneu (volume)",
    42: "Coût du rechapage (fraction d'un pneu neuf)",
    43: "Rechapages de base (nb)",
    44: "Constante d'usure bande",
    45: "Coef. d'usure de bande",
    49: "UTILISATION DU VÉHICULE",
    52: "Distance annuelle (km)",
    53: "Heures annuelles (h)",
    54: "Pondération: 0 km/an, 1 h/an",
    55: "Durée de vie (années)",
    56: "Durée: 0 varie avec la vitesse, 1 constante",
    57: "Km cumulés (pièces)",
    58: "Passagers par véhicule",
    61: "PRIX UNITAIRES",
    62: "Tous les prix et coûts dans une même monnaie",
    63: "Prix du véhicule neuf",
    64: "Prix carburant par litre",
    65: "Prix huile par litre",
    66: "Prix d'un pneu neuf",
    67: "Coût équipage par heure",
    68: "Valeur temps passager/h",
    69: "Coût main-d'oeuvre/heure",
    70: "Immob. marchandises/h",
    71: "Taux d'intérêt (%/an)",
    72: "Frais généraux/véh-km",
    73: "COEFFICIENTS",
    74: "Pièces: exposant de km",
    75: "Pièces: constante",
    76: "Pièces: coef. d'uni (par 1000 unités)",
    77: "Pièces: seuil (unités)",
    78: "Main-d'oeuvre: constante",
    79: "Exposant pièces (main-d'oeuvre)",
    80: "Coef. d'uni main-d'oeuvre (par unité)",
    81: "Huile: constante (litres/1000 véh-km)",
    82: "Frottement transversal, à vide",
    83: "Perte frott. transversal par 10000 kg de charge",
    84: "Constante vitesse-uni",
    85: "Facteur vitesse désirée",
    86: "Exposant dispersion vitesse",
    87: "Facteur biais de vitesse",
    88: "Carburant a0: constante",
    89: "Carb. a1: x régime moteur",
    90: "Carb. a2: x régime au carré",
    91: "Carb. b1: x puissance",
    92: "Carb. b2: x puissance x régime",
    93: "Carb. b3: x puissance au carré",
    94: "Carb. c1: x puissance négative",
    95: "Carb. c2: x puissance négative au carré",
    96: "Carburant: puissance négative minimale (ch)",
    97: "OPTIONS SUPPLÉMENTAIRES",
    99: "Constante de roulement (coefficient x 100)",
    100: "Roulement: coef. d'uni (x 10000, par m/km)",
    101: "Règle du régime: 1 ou 2 (voitures), 0 fixe",
    102: "Vitesse imposée: 1 utilise le point 5, 0 prédite",
    103: "Vitesse imposée (km/h)",
    109: "QUANTITÉS PAR 1000 VÉHICULES-KM",
    110: "Carburant (litres)",
    111: "Huile de lubrification (litres)",
    112: "Pneus (équivalent pneus neufs)",
    113: "Temps d'équipage (heures-véhicule)",
    114: "Temps des passagers (heures-passager)",
    115: "Immobilisation des marchandises (heures-véhicule)",
    116: "Main-d'oeuvre d'entretien (heures)",
    117: "Pièces d'entretien (% du prix du véhicule neuf)",
    118: "Amortissement (% du prix du véhicule neuf)",
    119: "Intérêts (% du prix du véhicule neuf)",
    120: "Vitesse moyenne (km/h)",
    121: "Coût total (par 1000 véhicules-km)",
    122: "Coût du carburant",
    123: "Coût des lubrifiants",
    124: "Coût des pneus",
    125: "Coût de l'équipage",
    126: "Coût du temps des passagers",
    127: "Coût d'immobilisation des marchandises",
    128: "Coût de la main-d'oeuvre d'entretien",
    129: "Coût des pièces d'entretien",
    130: "Coût d'amortissement",
    131: "Coût des intérêts",
    132: "Frais généraux",
    133: "Coût total (% du total)",
    134: "Carburant (% du total)",
    135: "Lubrifiants (% du total)",
    136: "Pneus (% du total)",
    137: "Équipage (% du total)",
    138: "Temps des passagers (% du total)",
    139: "Immobil. marchandises (% du total)",
    140: "Main-d'oeuvre d'entretien (% du total)",
    141: "Pièces d'entretien (% du total)",
    142: "Amortissement (% du total)",
    143: "Intérêts (% du total)",
    144: "Frais généraux (% du total)",
    145: "Vitesse limitée par la puissance, montée (km/h)",
    146: "Vitesse limitée par la puissance, descente (km/h)",
    147: "Vitesse limitée par le freinage, descente (km/h)",
    148: "Vitesse limitée par la courbure (km/h)",
    149: "Vitesse limitée par l'uni (km/h)",
    150: "Vitesse désirée x facteur de vitesse (km/h)",
    151: "Vitesse prédite en montée (km/h)",
    152: "Vitesse prédite en descente (km/h)",
    153: "Vitesse moyenne (km/h)",
    154: "Résistance de pente en montée (N)",
    155: "Force de pente en descente (N)",
    156: "Résistance au roulement (N)",
    157: "Résistance de l'air en montée (N)",
    158: "Résistance de l'air en descente (N)",
    159: "Résistance totale en montée (N)",
    160: "Résistance totale en descente (N)",
    161: "Coefficient de résistance au roulement",
    162: "Masse volumique de l'air (kg/m3)",
    163: "Masse totale du véhicule (kg)",
    164: "Coefficient de frottement transversal",
    165: "Rayon de courbure (m)",
    166: "Puissance requise en montée (ch)",
    167: "Puissance requise en descente (ch)",
    168: "Débit de carburant à puissance nulle",
    169: "Débit de carburant en montée",
    170: "Débit de carburant en descente",
    171: "Résistance quadratique moyenne par roue (N2)",
    172: "Charge par roue (N)",
    173: "Taux d'usure de la bande",
    174: "Nombre de rechapages",
    175: "Durée de vie de la bande",
    176: "Usure par pneu (pneus neufs/1000 véh-km)",
    177: "Utilisation annuelle (km/an)",
    178: "Durée de vie pour l'amortissement (années)",
    179: "Lignes roue, bande et rechapage: classes 5 à 10 seulement",
}

ES = {
    "power": "CV",
    "classes_heading": ("Clases de vehículos", "Masa vacía Potencia"),
    "classes": ["Automóvil, pequeño", "Automóvil, mediano", "Automóvil, grande",
                "Camioneta, pick-up", "Autobús", "Camión ligero, gasolina",
                "Camión ligero, diésel", "Camión mediano", "Camión pesado", "Camión articulado"],
    1: "Características de la carretera",
    3: "Pavimentada: 1 sí, 0 no",
    4: "Rugosidad (IRI, m/km)",
    5: "Pendiente de subida (%)",
    6: "Pendiente bajada (% posit.)",
    7: "Parte en subida (%)",
    8: "Curvatura (grados/km)",
    9: "Peralte (m/m)",
    10: "Altitud (m)",
    11: "Reducir vel. deseada: 1 sí, 0 no",
    13: "Clase de vehículo elegida (1 a 10)",
    25: "Características del vehículo",
    27: "Masa vacía (kg)",
    28: "Carga transportada (kg)",
    29: "Potencia motriz (CV)",
    30: "Potencia de frenado (CV)",
    31: "Velocidad deseada (km/h)",
    32: "Coef. de arrastre aerod.",
    33: "Superficie frontal (m2)",
    34: "Régimen del motor (rpm)",
    35: "Factor calibración comb.",
    36: "Factor ajuste combust.",
    37: "Neumáticos",
    38: "Los puntos 2 a 6 solo se aplican a las clases 5 a 10",
    40: "Número de neumáticos",
    41: "Caucho desgastable por neumático (vol.)",
    42: "Costo del recauchutado (fracción de uno nuevo)",
    43: "Número base de recauch.",
    44: "Constante desgaste banda",
    45: "Coef. desgaste de banda",
    49: "Utilización del vehículo",
    52: "Recorrido anual (km)",
    53: "Horas anuales de uso (h)",
    54: "Ponderación: 0 km/año, 1 h/año",
    55: "Vida útil (años)",
    56: "Vida: 0 varía con la velocidad, 1 constante",
    57: "Km acumul. (repuestos)",
    58: "Pasajeros por vehículo",
    61: "Costos unitarios",
    62: "Todos los precios y costos en una misma moneda",
    63: "Precio vehículo nuevo",
    64: "Precio combustible/litro",
    65: "Precio aceite por litro",
    66: "Precio neumático nuevo",
    67: "Costo tripulación/hora",
    68: "Tiempo pasajero por hora",
    69: "Costo mano de obra/hora",
    70: "Retención de carga/hora",
    71: "Tasa de interés (%/año)",
    72: "Gastos generales/veh-km",
    73: "Coeficientes",
    74: "Repuestos: exponente km",
    75: "Repuestos: constante",
    76: "Repuestos: coef. rugosidad (por 1000 unid.)",
    77: "Repuestos: umbral unid.",
    78: "Mano de obra: constante",
    79: "Exponente repuestos (m. de obra)",
    80: "Coef. rugosidad mano de obra (por unidad)",
    81: "Aceite: constante (litros/1000 veh-km)",
    82: "Fricción lateral, sin carga",
    83: "Pérdida de fricción por 10000 kg de carga",
    84: "Constante velocidad-rugosidad",
    85: "Factor velocidad deseada",
    86: "Exponente dispersión velocidad",
    87: "Factor sesgo de velocidad",
    88: "Comb. a0: constante",
    89: "Comb. a1: x régimen motor",
    90: "Comb. a2: x régimen al cuadrado",
    91: "Comb. b1: x potencia",
    92: "Comb. b2: x potencia x régimen",
    93: "Comb. b3: x potencia al cuadrado",
    94: "Comb. c1: x potencia negativa",
    95: "Comb. c2: x potencia negativa al cuadrado",
    96: "Comb.: potencia negativa mínima (CV)",
    97: "Opciones adicionales",
    99: "Constante de rodadura (coeficiente x 100)",
    100: "Rodadura: coef. rugosidad (x 10000, por m/km)",
    101: "Regla del régimen: 1 o 2 (autos), 0 fijo",
    102: "Velocidad fija: 1 usa el punto 5, 0 predicha",
    103: "Velocidad fija (km/h)",
    109: "Cantidades por 1000 vehículos-km",
    110: "Combustible (litros)",
    111: "Aceite lubricante (litros)",
    112: "Neumáticos (equivalentes nuevos)",
    113: "Tiempo de tripulación (horas-vehículo)",
    114: "Tiempo de pasajeros (horas-pasajero)",
    115: "Retención de la carga (horas-vehículo)",
    116: "Mano de obra de mantenimiento (horas)",
    117: "Repuestos (% del precio del vehículo nuevo)",
    118: "Depreciación (% del precio del vehículo nuevo)",
    119: "Intereses (% del precio del vehículo nuevo)",
    120: "Velocidad media (km/h)",
    121: "Costo total (por 1000 vehículos-km)",
    122: "Costo de combustible",
    123: "Costo de lubricantes",
    124: "Costo de neumáticos",
    125: "Costo de tripulación",
    126: "Costo del tiempo de pasajeros",
    127: "Costo de retención de la carga",
    128: "Costo de mano de obra de mantenimiento",
    129: "Costo de repuestos",
    130: "Costo de depreciación",
    131: "Costo de intereses",
    132: "Gastos generales",
    133: "Costo total (% del total)",
    134: "Combustible (% del total)",
    135: "Lubricantes (% del total)",
    136: "Neumáticos (% del total)",
    137: "Tripulación (% del total)",
    138: "Tiempo de pasajeros (% del total)",
    139: "Retención de carga (% del total)",
    140: "Mano de obra (% del total)",
    141: "Repuestos (% del total)",
    142: "Depreciación (% del total)",
    143: "Intereses (% del total)",
    144: "Gastos generales (% del total)",
    145: "Velocidad limitada por potencia, subida (km/h)",
    146: "Velocidad limitada por potencia, bajada (km/h)",
    147: "Velocidad limitada por frenado, bajada (km/h)",
    148: "Velocidad limitada por curvatura (km/h)",
    149: "Velocidad limitada por rugosidad (km/h)",
    150: "Velocidad deseada x factor de velocidad (km/h)",
    151: "Velocidad prevista en subida (km/h)",
    152: "Velocidad prevista en bajada (km/h)",
    153: "Velocidad media (km/h)",
    154: "Resistencia por pendiente en subida (N)",
    155: "Fuerza de pendiente en bajada (N)",
    156: "Resistencia a la rodadura (N)",
    157: "Resistencia del aire en subida (N)",
    158: "Resistencia del aire en bajada (N)",
    159: "Resistencia total en subida (N)",
    160: "Resistencia total en bajada (N)",
    161: "Coeficiente de resistencia a la rodadura",
    162: "Densidad del aire (kg/m3)",
    163: "Masa bruta del vehículo (kg)",
    164: "Coeficiente de fricción lateral",
    165: "Radio de curvatura (m)",
    166: "Potencia requerida en subida (CV)",
    167: "Potencia requerida en bajada (CV)",
    168: "Consumo instantáneo a potencia nula",
    169: "Consumo instantáneo en subida",
    170: "Consumo instantáneo en bajada",
    171: "Resistencia cuadrática media por rueda (N2)",
    172: "Carga por rueda (N)",
    173: "Tasa de desgaste de la banda",
    174: "Número de recauchutados",
    175: "Vida de la banda",
    176: "Consumo por neumático (nuevos/1000 veh-km)",
    177: "Utilización anual (km/año)",
    178: "Vida útil para la depreciación (años)",
    179: "Líneas de rueda, banda y recauchutado: solo clases 5 a 10",
}

PT = {
    "power": "cv",
    "classes_heading": ("Classes de veículos", "      Tara Potência"),
    "classes": ["Automóvel, pequeno", "Automóvel, médio", "Automóvel, grande",
                "Utilitário, picape", "Ônibus", "Caminhão leve, gasolina",
                "Caminhão leve, diesel", "Caminhão médio", "Caminhão pesado",
                "Caminhão articulado"],
    1: "Características da rodovia",
    3: "Pavimentada (1 = sim)",
    4: "Irregularidade, IRI m/km",
    5: "Rampa ascendente (%)",
    6: "Rampa descendente (% pos.)",
    7: "Parcela em subida (%)",
    8: "Curvatura (graus/km)",
    9: "Superelevação (m/m)",
    10: "Altitude (m)",
    11: "Reduz. vel. desejada: 1 sim",
    13: "Classe de veículo escolhida (1 a 10)",
    25: "Características do veículo",
    27: "Massa vazia (kg)",
    28: "Carga transportada (kg)",
    29: "Potência motriz (cv)",
    30: "Potência de frenagem (cv)",
    31: "Veloc. desejada (km/h)",
    32: "Coef. de arrasto aerod.",
    33: "Superfície frontal (m2)",
    34: "Giro do motor (rpm)",
    35: "Fator calibr. combust.",
    36: "Fator ajuste combust.",
    37: "Pneus",
    38: "Os itens 2 a 6 valem apenas para as classes 5 a 10",
    40: "Número de pneus",
    41: "Borracha desgastável por pneu (volume)",
    42: "Custo da recapagem (relativo a pneu novo)",
    43: "Recapagens base (número)",
    44: "Constante desgaste banda",
    45: "Coef. desgaste da banda",
    49: "Uso do veículo",
    52: "Quilometragem anual (km)",
    53: "Horas anuais rodadas (h)",
    54: "Peso do uso: 0 km/ano, 1 h/ano",
    55: "Vida útil (anos)",
    56: "Vida: 0 varia com a velocidade, 1 constante",
    57: "Km acumulados (peças)",
    58: "Passageiros por veículo",
    61: "Custos unitários",
    62: "Todos os preços e custos numa mesma moeda",
    63: "Preço do veículo novo",
    64: "Preço combustível/litro",
    65: "Preço do óleo por litro",
    66: "Preço do pneu novo",
    67: "Custo da equipe por hora",
    68: "Tempo passageiro/hora",
    69: "Custo oficina por hora",
    70: "Custo carga retida/hora",
    71: "Taxa de juros (%/ano)",
    72: "Despesas gerais/veíc-km",
    73: "Coeficientes",
    74: "Peças: expoente da dist.",
    75: "Peças: constante",
    76: "Peças: coef. irregularidade (por 1000 unid.)",
    77: "Peças: limiar (unidades)",
    78: "Oficina: constante",
    79: "Oficina: expoente das peças",
    80: "Oficina: coef. irregularidade (por unidade)",
    81: "Lubrif.: constante (litros/1000 veíc-km)",
    82: "Atrito lateral, sem carga",
    83: "Perda de atrito por 10000 kg de carga",
    84: "Constante veloc.-irregularidade",
    85: "Fator velocidade desejada",
    86: "Expoente de desvio da veloc.",
    87: "Fator de viés da velocidade",
    88: "Comb. a0: constante",
    89: "Comb. a1: x giro do motor",
    90: "Comb. a2: x giro ao quadrado",
    91: "Comb. b1: x potência",
    92: "Comb. b2: x potência x giro",
    93: "Comb. b3: x potência ao quadrado",
    94: "Comb. c1: x potência negativa",
    95: "Comb. c2: x potência negativa ao quadrado",
    96: "Comb.: potência negativa mínima (cv)",
    97: "Itens opcionais",
    99: "Constante de rolamento (coeficiente x 100)",
    100: "Rolamento: coef. irregularidade (x 10000, por m/km)",
    101: "Regra do giro: 1 ou 2 (carros), 0 fixo",
    102: "Velocidade fixa: 1 usa o item 5, 0 prevista",
    103: "Velocidade fixa (km/h)",
    109: "Quantidades por 1000 veículos-km",
    110: "Combustível (litros)",
    111: "Lubrificante (litros)",
    112: "Pneus (equivalentes a pneus novos)",
    113: "Tempo da equipe (horas-veículo)",
    114: "Tempo dos passageiros (horas-passageiro)",
    115: "Tempo de carga retida (horas-veículo)",
    116: "Trabalho de oficina (horas)",
    117: "Peças (% do preço do veículo novo)",
    118: "Depreciação (% do preço do veículo novo)",
    119: "Juros (% do preço do veículo novo)",
    120: "Velocidade média (km/h)",
    121: "Custo total (por 1000 veículos-km)",
    122: "Custo do combustível",
    123: "Custo dos lubrificantes",
    124: "Custo dos pneus",
    125: "Custo da equipe",
    126: "Custo do tempo dos passageiros",
    127: "Custo da carga retida",
    128: "Custo do trabalho de oficina",
    129: "Custo das peças",
    130: "Custo de depreciação",
    131: "Custo dos juros",
    132: "Despesas gerais",
    133: "Custo total (% do total)",
    134: "Combustível (% do total)",
    135: "Lubrificantes (% do total)",
    136: "Pneus (% do total)",
    137: "Equipe (% do total)",
    138: "Tempo dos passageiros (% do total)",
    139: "Carga retida (% do total)",
    140: "Trabalho de oficina (% do total)",
    141: "Peças (% do total)",
    142: "Depreciação (% do total)",
    143: "Juros (% do total)",
    144: "Despesas gerais (% do total)",
    145: "Velocidade limitada pela potência, subida (km/h)",
    146: "Velocidade limitada pela potência, descida (km/h)",
    147: "Velocidade limitada pela frenagem, descida (km/h)",
    148: "Velocidade limitada pela curvatura (km/h)",
    149: "Velocidade limitada pela irregularidade (km/h)",
    150: "Velocidade desejada x fator de velocidade (km/h)",
    151: "Velocidade prevista na subida (km/h)",
    152: "Velocidade prevista na descida (km/h)",
    153: "Velocidade média (km/h)",
    154: "Resistência de rampa na subida (N)",
    155: "Força de rampa na descida (N)",
    156: "Resistência ao rolamento (N)",
    157: "Resistência do ar na subida (N)",
    158: "Resistência do ar na descida (N)",
    159: "Resistência total na subida (N)",
    160: "Resistência total na descida (N)",
    161: "Coeficiente de resistência ao rolamento",
    162: "Densidade do ar (kg/m3)",
    163: "Massa bruta do veículo (kg)",
    164: "Coeficiente de atrito lateral",
    165: "Raio de curvatura (m)",
    166: "Potência necessária na subida (cv)",
    167: "Potência necessária na descida (cv)",
    168: "Consumo instantâneo a potência nula",
    169: "Consumo instantâneo na subida",
    170: "Consumo instantâneo na descida",
    171: "Resistência quadrática média por roda (N2)",
    172: "Carga por roda (N)",
    173: "Taxa de desgaste da banda",
    174: "Número de recapagens",
    175: "Vida da banda",
    176: "Consumo por pneu (pneus novos/1000 veíc-km)",
    177: "Uso anual (km/ano)",
    178: "Vida útil para depreciação (anos)",
    179: "Linhas de roda, banda e recapagem: só classes 5 a 10",
}

LANGUAGES = {"FR": FR, "ES": ES, "PT": PT}


def to_cp437(text):
    """The code page 437 bytes of `text`, a letter the code page lacks without its accent.

    A word in capitals with such a letter is refused: it is to be written in mixed case."""
    out = bytearray()
    for ch in text:
        try:
            out += ch.encode("cp437")
        except UnicodeEncodeError:
            word = re.search(r"\w*" + re.escape(ch) + r"\w*", text).group()
            if len(word) > 1 and word.isupper():
                raise SystemExit(f"{text!r}: code page 437 has no {ch}; write it in mixed case")
            base = unicodedata.normalize("NFD", ch)[0]
            out += base.encode("cp437")  # fails loudly for a character with no plain form
    return bytes(out)


def label_lines(english, labels):
    """The 180 lines of a language file: `english` lines with the words of `labels`."""
    lines = []
    for n, en in enumerate(english, start=1):
        if n == 14:
            heading, columns = labels["classes_heading"]
            line = to_cp437("*  " + heading.ljust(CLASS_NAME[1] - 3) + columns)
        elif n in CLASS_LINES:
            name = to_cp437(labels["classes"][n - 15])
            first, last = CLASS_NAME
            width = last - first + 1
            if len(name) > width:
                raise SystemExit(f"class name of line {n} longer than {width}: {name!r}")
            line = en[: first - 1] + name.ljust(width) + en[last:].replace(
                b" hp", b" " + labels["power"].encode())
        elif n in labels:
            prefix = en[:3] if en[:1] == b"*" else en[:4]
            line = prefix + to_cp437(labels[n])
        elif len(en.rstrip()) <= 1:
            line = en  # an empty label-only line
        else:
            raise SystemExit(f"no label for line {n}: {en!r}")
        lines.append(line)
    return lines


def piece(line, last):
    """Characters 4 to `last` of a label line, as a screen or layout shows them."""
    return line[3:last].decode("cp437")


def problems(english, lines):
    """What is wrong with the 180 `lines` of a language file, by the `english` ones."""
    found = []
    for n, (en, line) in enumerate(zip(english, lines), start=1):
        if line[:1] != en[:1] or (en[:1] != b"*" and line[:4] != en[:4]):
            found.append(f"line {n}: code or item number differs from GUX.EN")
        if len(line) > SCREEN_LAST:
            found.append(f"line {n}: {len(line)} characters, more than {SCREEN_LAST}")
    for where, runs in GROUPS:
        shown = {}
        for run, last in runs:
            for n in run:
                if len(english[n - 1]) <= last < len(lines[n - 1]):
                    found.append(f"line {n}: longer than character {last}, where GUX.EN fits")
                text = piece(lines[n - 1], last)
                key = re.sub(r"[\W_]", "", text).casefold()
                if key in shown:
                    found.append(f"lines {shown[key]} and {n} both show {text.strip()!r} in {where}")
                shown.setdefault(key, n)
    for n in SWITCHES_IN_HEADINGS:
        meaning = ONE_MEANS.search(piece(lines[n - 1], SCREEN_LAST))
        if meaning is None:
            found.append(f"line {n}: the label does not say what 1 means (as in '1 yes')")
        elif meaning.end() > HEADING_LAST - 3:
            found.append(f"line {n}: the tables' headings cut {meaning.group()!r} off "
                         f"after character {HEADING_LAST}")
    return found


def check(code, english, lines):
    found = problems(english, lines)
    for problem in found:
        print(f"GUX.{code}: {problem}", file=sys.stderr)
    return not found


def main():
    args = sys.argv[1:]
    check_only = "--check" in args
    args = [a for a in args if a != "--check"]
    resources = pathlib.Path(args[0]) if args else (
        pathlib.Path(__file__).resolve().parent.parent / "resources")
    english = (resources / "GUX.EN").read_bytes().split(b"\r\n")[:180]
    ok = check("EN", english, english)
    for code, labels in LANGUAGES.items():
        lines = label_lines(english, labels)
        if not check(code, english, lines):
            ok = False
            continue
        data = b"".join(line + b"\r\n" for line in lines)
        path = resources / f"GUX.{code}"
        if not check_only:
            path.write_bytes(data)
        elif not path.is_file() or path.read_bytes() != data:
            print(f"{path}: differs from what {pathlib.Path(__file__).name} makes", file=sys.stderr)
            ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
