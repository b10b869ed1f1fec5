-- The demo business's logo, a picture the stand-in's object store serves (localplatform/demo/storage is
-- copied into its data folder; the server points the address at its own port when it starts).
-- Idempotent: a logo set later is kept.
update negocios
   set url_logo = 'http://127.0.0.1/storage/public/demo/logo_la_esquina.png'
 where id = 'demo-negocio' and url_logo is null;
