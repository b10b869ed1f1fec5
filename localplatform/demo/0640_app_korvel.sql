-- The consumer app for the demo business: published with delivery and pick-up, a delivery fee and a
-- free-delivery minimum with centavos, and one category ("Postres") not shown in the app yet. The take-away
-- fare stays 0, so the counter's carts are unchanged. Applied once: while the fee is still its first seed.

update categorias set publicado_b2c = false
 where id_categoria = 'demo-cat-postres' and id_negocio = 'demo-negocio'
   and exists (select 1 from negocios where id = 'demo-negocio' and tarifa_envio_base = 35);

update negocios
   set b2c_habilitado = true, b2c_domicilio_habilitado = true, b2c_recoger_habilitado = true,
       b2c_margen_recoger_minutos = coalesce(b2c_margen_recoger_minutos, 30),
       tarifa_envio_base = 35.50, envio_gratis_minimo = coalesce(envio_gratis_minimo, 349.90)
 where id = 'demo-negocio' and tarifa_envio_base = 35;
